// The entry of a program run, shared by both backends.
#pragma once

#include "platform/recording/run_settings.h"

namespace plat {

// The game's own entry (ProgramMain), handed in by each backend's main: the
// platform knows nothing of the game. It ends by returning or through rtl::Halt.
using ProgramEntry = void (*)();
void SetProgramEntry(ProgramEntry entry);

// The settings of the run in progress (platform/recording/run_settings.h).
const RunSettings& Settings();

// Resets every platform service, runs the program's entry and returns the
// exit code.
int RunProgram(const RunSettings& settings);

// The two halves of a run, for tests that drive parts of the program
// themselves: every service reset as a fresh program finds it, and the end.
void StartRun(const RunSettings& settings);
void FinishRun();

}  // namespace plat
