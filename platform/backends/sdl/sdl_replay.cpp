#include "platform/backends/sdl/sdl_replay.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backends/backend.h"
#include "platform/clock/clock.h"
#include "platform/files/plain_file.h"
#include "platform/recording/last_run.h"
#include "platform/recording/recorder.h"
#include "platform/recording/script.h"

namespace sdlbk {
namespace {

using headless::Command;
using headless::Op;

constexpr int kExitBadFile = 2;

std::string g_path;
std::vector<Command> g_script;
std::size_t g_next = 0;
bool g_active = false;
// CODEFERRET_RECORD named the file; the last-run file is kept unasked, and
// a failure to write it is nobody's concern but the coach's.
bool g_record_asked = false;
bool g_wait_pending = false;
bool g_wait_idle = false;
int64_t g_due_ms = 0;
bool g_released = false;
// The player's pointer over the window when the replay began: moving it away
// from there is a real move. Unknown until the first motion event.
bool g_pointer_known = false;
int g_pointer_x = 0, g_pointer_y = 0;
constexpr int kRealMovePixels = 3;
// The key that stopped the replay also sends its character: not the game's.
bool g_swallow_text = false;

int Refuse(const std::string& what) {
  std::fprintf(stderr, "codeferret: %s\n", what.c_str());
  return kExitBadFile;
}

void Stop(const std::string& why) {
  if (!g_active) return;
  g_active = false;
  std::fprintf(stderr, "codeferret: replay of %s %s; the game is yours\n",
               plainfile::QuotePath(g_path).c_str(), why.c_str());
}

// The next command that is not a shot or a log, skipping those.
const Command* Next() {
  while (g_next < g_script.size() && g_script[g_next].op != Op::Wait && !headless::IsInput(g_script[g_next]))
    ++g_next;
  return g_next < g_script.size() ? &g_script[g_next] : nullptr;
}

// The line number of a script's options line.
int OptionsLine(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    std::size_t first = line.find_first_not_of(" \t\r\v\f");
    if (first != std::string::npos && line.compare(first, 7, "options") == 0) return n;
  }
  return 1;
}

bool IsWindowKey(const SDL_KeyboardEvent& key) {
  SDL_Scancode code = key.keysym.scancode;
  bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  return code == SDL_SCANCODE_F11 || code == SDL_SCANCODE_F2 ||
         (alt && (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER));
}

// Every run the window plays is kept for the coach (codeferret --coach) in
// its last-run file (platform/recording/last_run.h) once it has played a
// row; where that cannot be written the game plays on unrecorded, and says
// so once. A last-run that is a link is left alone (a link to /dev/null is
// the player's way to keep nothing, and said nothing of).
void RecordLastRun() {
  const std::string path = rec::LastRunPath();
  if (path.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::string why;
  if (!ec && !rec::OpenLastRun(path, &why) && !why.empty())
    std::fprintf(stderr, "codeferret: %s\n", why.c_str());
}

}  // namespace

int SetUpRecordAndReplay(plat::RunSettings& settings) {
  if (const char* replay = std::getenv("CODEFERRET_REPLAY"); replay && *replay) {
    g_path = replay;
    std::string text, why;
    if (!plainfile::Read(g_path, headless::kMaxScriptBytes, text, why))
      return Refuse("CODEFERRET_REPLAY: cannot read " + plainfile::QuotePath(g_path) + ": " + why);
    headless::ScriptError error;
    std::vector<std::string> options;
    if (!headless::ParseScript(text, g_script, error, &options))
      return Refuse("CODEFERRET_REPLAY: " + plainfile::QuotePath(g_path) + ":" + std::to_string(error.line) +
                    ": " + error.message);
    if (error.last_line_cut)
      std::fprintf(
          stderr,
          "codeferret: CODEFERRET_REPLAY: %s:%d: %s; the line is cut short, the replay stops before it\n",
          plainfile::QuotePath(g_path).c_str(), error.line, error.message.c_str());
    // The window plays on this machine: a recording made for another
    // adapter or without a font (the runner's --adapter, --missing-font)
    // replays only in the runner.
    for (const std::string& word : options) {
      if (word == "--adapter" || word == "--missing-font")
        return Refuse("CODEFERRET_REPLAY: " + plainfile::QuotePath(g_path) + ":" +
                      std::to_string(OptionsLine(text)) + ": " + word +
                      " asks for another machine than this one; replay it with codeferret-headless");
    }
    bool any_input = false;
    for (const Command& c : g_script) any_input = any_input || headless::IsInput(c);
    if (!any_input)
      return Refuse("CODEFERRET_REPLAY: " + plainfile::QuotePath(g_path) + " holds no input to replay");
    // The session as it was recorded: its seed and its mode.
    settings.args.clear();
    settings.has_seed = false;
    settings.expert_opponent = false;  // the recording says so when it was the expert
    for (std::size_t i = 0; i < options.size(); ++i) headless::ApplyOption(options, i, settings);
    g_active = true;
  }
  if (const char* record = std::getenv("CODEFERRET_RECORD"); record && *record) {
    if (g_active && plainfile::SameFile(g_path, record))
      return Refuse("CODEFERRET_RECORD and CODEFERRET_REPLAY name the same file, " +
                    plainfile::QuotePath(record) + ": recording would destroy the replay");
    std::string why;
    if (!rec::Open(record, &why)) return Refuse("CODEFERRET_RECORD: " + why);
    g_record_asked = true;
  } else if (!g_active) {
    RecordLastRun();
  }
  return 0;
}

bool Replaying() { return g_active; }

bool RecordingAsked() { return g_record_asked; }

void PumpReplay(bool at_input_wait) {
  while (g_active) {
    int64_t now = backend::RealNowMs();
    if (g_wait_pending) {
      if (g_wait_idle && !at_input_wait) return;
      if (now < g_due_ms) return;
      g_wait_pending = false;
      g_released = true;
    }
    const Command* command = Next();
    if (!command) {
      Stop("is over");
      return;
    }
    if (command->op == Op::Wait) {
      g_due_ms = now + command->ms;
      g_wait_pending = true;
      g_wait_idle = command->idle;
      g_released = false;
      ++g_next;
      continue;
    }
    if (!at_input_wait && !g_released) return;
    ++g_next;
    g_released = false;
    headless::DeliverInput(*command);
    return;  // one input at each look, as the runner hands them over
  }
}

int64_t ReplayWakeMs(bool at_input_wait) {
  if (!g_active) return plat::kForever;
  if (g_wait_pending) return g_wait_idle && !at_input_wait ? plat::kForever : g_due_ms;
  const Command* command = Next();
  if (!command || command->op == Op::Wait || at_input_wait || g_released) return backend::RealNowMs();
  return plat::kForever;
}

bool ReplayTakesEvent(const SDL_Event& event) {
  if (event.type == SDL_TEXTINPUT && g_swallow_text) {
    g_swallow_text = false;
    return true;
  }
  if (!g_active) return false;
  switch (event.type) {
    case SDL_KEYDOWN:
      if (IsWindowKey(event.key)) return false;
      g_swallow_text = event.key.keysym.sym >= 32 && event.key.keysym.sym < 127;
      Stop("stopped by a key");
      return true;
    case SDL_MOUSEBUTTONDOWN:
      Stop("stopped by a click");
      return true;
    case SDL_MOUSEMOTION: {
      int x = event.motion.x, y = event.motion.y;
      if (!g_pointer_known) {
        g_pointer_known = true;
        g_pointer_x = x;
        g_pointer_y = y;
        return true;
      }
      if (std::abs(x - g_pointer_x) + std::abs(y - g_pointer_y) >= kRealMovePixels) {
        Stop("stopped by a move of the mouse");
        return false;  // the player's pointer takes over from here
      }
      return true;
    }
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      return true;
    default:
      return false;
  }
}

}  // namespace sdlbk
