// The entry of a program run, shared by both backends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The game's own entry; it ends by returning or through rtl::Halt.
void ProgramMain();

namespace plat {

struct RunSettings {
  std::vector<std::string> args;  // command-line arguments after the name
  bool has_seed = false;          // CODEFERRET_SEED / --seed
  uint32_t seed = 0;
  bool mouse_installed = true;  // --no-mouse / CODEFERRET_NO_MOUSE
  int16_t adapter = 9;          // what detection reports (9 = VGA)
  std::string missing_font;     // --missing-font
  bool expert_opponent = false;  // --opponent expert / CODEFERRET_OPPONENT / ?opponent=
};

const RunSettings& Settings();

// Resets every platform service, runs ProgramMain and returns the exit code.
int RunProgram(const RunSettings& settings);

// The two halves of a run, for tests that drive parts of the program
// themselves: every service reset as a fresh program finds it, and the end.
void StartRun(const RunSettings& settings);
void FinishRun();

}  // namespace plat
