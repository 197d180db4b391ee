// The session recorder: writes what the player does, as the headless
// runner's script (docs/headless.md), so that the runner replays it. Both
// backends feed it: input reports itself where it reaches the keyboard buffer
// and the mouse driver, and the backend says when it looks for input.
//
// The file starts with an "options" line (the seed the run used, keyboard
// mode, no mouse, the adapter, a missing font); then every input, each after
// "wait MS" (the time since the input before it on the backend's clock) and,
// for input taken while the program waited for input, "wait MS idle".
#pragma once

#include <cstdint>
#include <string>

#include "platform/keyboard.h"
#include "platform/program.h"

namespace rec {

// Starts recording the runs that follow into path (made or emptied). False,
// with the reason in *error, when it cannot be written.
bool Open(const std::string& path, std::string* error);
bool Recording();
// Writes what is still held and closes the file (also at the process's end).
void Close();
// A write failed during the run (a full disk): what went wrong, "" if nothing.
std::string WriteError();

// A run starts or ends (from plat::StartRun / plat::FinishRun).
void BeginRun(const plat::RunSettings& settings);
void EndRun();

// The generator's seed as the program set it.
void NoteSeed(uint32_t seed);

// The backend looks for host input now; at_input_wait: the program waits for
// input (with no time limit) rather than polling during a delay or its work.
// Everything reported until the next call came in at that one look.
void NotePoll(bool at_input_wait);

// Input reaching the keyboard buffer and the mouse driver.
void NoteKey(kbd::HostKey key, bool shift, bool num_lock);
void NoteChar(uint8_t c);
void NoteMove(int x, int y);
void NoteButton(int button, bool pressed);

// The names --adapter takes (in any case) for the drivers 1..10; nullptr for
// another number. AdapterNames lists them for messages.
const char* AdapterName(int16_t driver);
std::string AdapterNames();

// The script name of a host key ("Enter", "PgUp", ...), "" for None.
const char* KeyName(kbd::HostKey key);

}  // namespace rec
