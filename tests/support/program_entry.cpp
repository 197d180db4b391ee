// The tests run the whole program as the backends' mains do: with the
// game's entry handed to the platform, before any test starts.
#include "flow/program_entry.h"
#include "platform/run/program.h"

namespace {

const bool kEntryHandedIn = (plat::SetProgramEntry(ProgramMain), true);

}  // namespace
