// Platform-internal pieces of one program run (not for the game).
#pragma once

namespace plat {

// Thrown by rtl::Halt and caught by RunProgram; carries the exit code.
struct HaltSignal {
  int exit_code;
};

void ResetClock();
void ResetRunState();     // random generator, output stream
void ReleaseRunMemory();  // what rtl::GetMem handed out

}  // namespace plat
