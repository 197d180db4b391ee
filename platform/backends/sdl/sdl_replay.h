// A recorded session played back in the window at its own pace, and the
// recorder started from the environment: CODEFERRET_REPLAY=FILE and
// CODEFERRET_RECORD=FILE (docs/headless.md).
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/run/program.h"

namespace sdlbk {

// Reads both settings before the run: the replay's options line goes into
// settings, the record file is made. 0, or the exit code (2) after telling
// on standard error what is wrong with a file.
int SetUpRecordAndReplay(plat::RunSettings& settings);
// The player named a record file (CODEFERRET_RECORD): a failure to write it
// is told and ends the run with exit code 4; the unasked last-run file's is not.
bool RecordingAsked();

bool Replaying();
// At each look for input: hands over the replay's input that is due.
// at_input_wait: the program waits for input rather than polling.
void PumpReplay(bool at_input_wait);
// When the replay has its next input to hand over, on the real clock
// (plat::kForever: not before the program next looks for input of its own).
int64_t ReplayWakeMs(bool at_input_wait);
// A host event that the replay takes: while it runs the player's input is
// not the game's, and a key, a click or a real move over the window stops it
// (and is not passed on). True when the event is not to be handled further.
bool ReplayTakesEvent(const SDL_Event& event);

}  // namespace sdlbk
