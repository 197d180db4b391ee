// The settings a run starts with: what the window reads from its
// environment, the runner from its command line, and a script's options
// line holds, which is why they sit with the recording that writes that
// line and the script reader that takes it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

struct RunSettings {
  std::vector<std::string> args;  // command-line arguments after the name
  bool has_seed = false;          // CODEFERRET_SEED / --seed
  uint32_t seed = 0;
  // The day's code (--daily, ?daily): seed is the day's, and the run's first
  // game draws its code from it afresh.
  bool daily = false;
  bool mouse_installed = true;   // --no-mouse / CODEFERRET_NO_MOUSE
  int16_t adapter = 9;           // what detection reports (9 = VGA)
  std::string missing_font;      // --missing-font
  bool expert_opponent = false;  // --opponent expert / CODEFERRET_OPPONENT / ?opponent=
  std::string challenge;         // --challenge TOKEN / ?challenge=: a token that checks out, or ""
};

}  // namespace plat
