// The entry of a program run, shared by both backends.
#pragma once

#include "platform/recording/run_settings.h"

// The game's own entry; it ends by returning or through rtl::Halt.
void ProgramMain();

namespace plat {

// The settings of the run in progress (platform/recording/run_settings.h).
const RunSettings& Settings();

// Resets every platform service, runs ProgramMain and returns the exit code.
int RunProgram(const RunSettings& settings);

// The two halves of a run, for tests that drive parts of the program
// themselves: every service reset as a fresh program finds it, and the end.
void StartRun(const RunSettings& settings);
void FinishRun();

}  // namespace plat
