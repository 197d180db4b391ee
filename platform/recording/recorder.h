// The session recorder: writes what the player does, as the headless
// runner's script (docs/headless.md), so that the runner replays it. Both
// backends feed it: input reports itself where it reaches the keyboard buffer
// and the mouse driver, and the backend says when it looks for input.
//
// The file starts with an "options" line (the seed the run used, keyboard
// mode, no mouse, the adapter, a missing font); then every input, each after
// "wait MS" (the time since the input before it on the backend's clock) and,
// for input taken while the program waited for input, "wait MS idle".
//
// What is on disk is always a script the runner takes: whole lines, written
// at each wait for input and at the end; pointer moves alone, at the first
// wait for input a second after the last write, or with the next key or click. When a write fails (a full
// disk) the file is cut back to the last whole line and recording stops.
#pragma once

#include <cstdint>
#include <string>

#include "platform/devices/keyboard.h"
#include "platform/recording/run_settings.h"

namespace rec {

// The first line of every recording.
constexpr const char* kHeading = "# A recorded session: replay it with codeferret-headless FILE\n";

// The longest wait a script takes; longer idles are written as several.
constexpr int64_t kMaxWaitMs = 86'400'000;

// Starts recording the run that follows for path, a file the player names:
// into a new file of its own beside it (plainfile::CreateOutput), renamed
// over path once it holds an input, and written on there; so a game killed
// after its first input leaves a recording that replays, and path stays as
// it was until then (a game killed before leaves a file beside it, cleared
// away by the next recording to path). A run that ends puts its recording
// in place whatever it holds; one whose writes failed before any input
// leaves path as it was. A link, a folder, a pipe or a device at path is
// refused: false, with the reason in *error.
bool Open(const std::string& path, std::string* error);
// The window's record of its last run, kept for the coach at path: the run
// is written into a new file of its own beside it (CreateBeside), which
// becomes path (linked, then renamed over it) once the run has played a
// row, and again, whole, when the run ends; a run that plays none leaves
// path as it was. So path always holds one run's whole lines: the one before,
// or this one, however this one ends. Files left beside it by a game that no
// longer runs are cleared away first. A link at path is not written through:
// one to /dev/null means keep nothing; any other is left alone, with the
// reason in *error. False when nothing is recorded.
bool OpenLastRun(const std::string& path, std::string* error);
// A row of a game has been scored (for OpenLastRun).
void NoteRowPlayed();
bool Recording();
// Writes what is still held and closes the file (also at the process's end).
void Close();
// A write failed during the run (a full disk): what went wrong, "" if nothing.
std::string WriteError();
// True once after a write failed: the caller tells the player.
bool TakeNewWriteError();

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
