// The headless backend as tests and the runner see it: a virtual clock, input
// from a script, screen shots, the text screen and the tone log.
//
// A test that drives parts of the program itself loads a script first, then
// plat::StartRun(settings), calls the game, and plat::FinishRun(). Each run
// starts the virtual clock at 0 and the loaded script from its first command;
// the end of a run unloads the script and keeps the tone log for reading.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/recording/script.h"
#include "platform/run/program.h"
#include "platform/run/run_state.h"

namespace headless {

// The runner's exit codes besides the program's own.
constexpr int kExitBadScript = 2;     // bad command line or script line, before the run
constexpr int kExitScriptEnded = 3;   // the program waits for input and the script has none left
constexpr int kExitRunnerFailed = 4;  // a shot or a file could not be written, or the program spins
constexpr int kExitHashMismatch = 5;  // --check-hashes: a wait for input shows another screen

// Thrown from the wait for input when the script has run out; RunProgram
// catches it as a halt with exit code 3.
struct ScriptEnded : plat::HaltSignal {
  ScriptEnded() : plat::HaltSignal{kExitScriptEnded} {}
};

// Parses source and loads it for the next run. On a bad line nothing is
// loaded, false is returned and *error (when given) says where and why.
bool LoadScript(const std::string& source, ScriptError* error = nullptr);
void LoadCommands(const std::vector<Command>& commands);
void UnloadScript();
int CommandsLeft();  // commands of the loaded script not yet carried out

// Relative file names in shot/text/tones are taken from here ("" = as given).
void SetOutputDir(const std::string& dir);

// Loads the script and runs the program with it: the program's exit code,
// 2 when the script does not parse (reported on standard error), 3 when it ends early.
// The script's "options" line adds to settings.
int RunScript(const std::string& source, const plat::RunSettings& settings);

// Each wait for input of a run (each time the program blocks with no time
// limit), before the script hands over its next input: its number in the run
// from 1, the virtual time, the screen's hash, and the line of the input the
// script hands over next (0 when it has none left). An observer may end the
// run by throwing a plat::HaltSignal (call NoteEndedByRunner first).
struct WaitInfo {
  int ordinal = 0;
  int64_t time_ms = 0;
  uint64_t hash = 0;
  int next_line = 0;
};
using WaitObserver = std::function<void(const WaitInfo&)>;
void SetWaitObserver(WaitObserver observer);  // {} for none

// 64-bit FNV-1a over what the screen shows (the visual page, or the text
// screen once graphics are closed, as RGB) and the mouse driver's pointer
// (whether shown, x, y).
uint64_t ScreenHash();

// How the last run ended: by the runner (the script ran out, a file could not
// be written, a hash differed) rather than by the program; and how many input
// commands of its script were never handed over (and the first one's line).
bool EndedByRunner();
void NoteEndedByRunner();
int InputsLeftAtEnd(int* first_line = nullptr);

// Called each time the program waits for input with no time limit, before
// the script is read: a caller that plays by itself (the soak) checks the
// state here and loads its next commands. nullptr removes it.
void SetInputWaitObserver(void (*observer)());

// The virtual clock, in ms since the run started.
int64_t VirtualNowMs();
void SetVirtualTime(int64_t ms);

// Every tone of the run so far: a tone lasts until the next SetTone; one still
// sounding is given with its length up to now.
struct Tone {
  int64_t start_ms;
  int freq_hz;
  int64_t length_ms;
  bool operator==(const Tone&) const = default;
};
std::vector<Tone> ToneLog();
void ClearToneLog();          // so a test hears only what follows (a tone sounding now is dropped)
std::string FormatToneLog();  // one "START_MS FREQ_HZ LENGTH_MS" line per tone

// What the player sees now: 640 x 350 pixels of 0xRRGGBB.
std::vector<uint32_t> Frame(bool with_cursor = false);
// The text screen, 25 lines with trailing blanks trimmed, each ending in '\n'.
std::string TextScreen();

}  // namespace headless
