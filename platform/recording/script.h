// The runner's script: one command a line, parsed whole before a run starts.
// The headless runner plays it and the window replays it, so it sits beside
// both backends (under the runner's namespace).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/devices/keyboard.h"
#include "platform/recording/run_settings.h"

namespace headless {

enum class Op {
  Move,   // move X Y
  Click,  // click X Y [left|right|middle]
  Key,    // key NAME (a named key, with Shift+ / NumLock+)
  Type,   // type TEXT, and key C for one printable character
  Wait,   // wait MS
  Shot,   // shot FILE.png [cursor]
  Text,   // text FILE
  Tones,  // tones FILE
};

struct Command {
  Op op = Op::Move;
  int line = 0;                           // 1-based line of the script
  int x = 0, y = 0;                       // Move, Click
  int button = 0;                         // Click: 0 left, 1 right, 2 middle
  kbd::HostKey key = kbd::HostKey::None;  // Key
  bool shift = false;                     // Key
  bool num_lock = false;                  // Key
  std::string text;                       // Type: the characters; Shot/Text/Tones: the file
  bool with_cursor = false;               // Shot
  int64_t ms = 0;                         // Wait
  bool idle = false;                      // Wait: the input after it waits for a wait for input
};

// Input goes to the program one command per wait for input; the rest is the
// runner's own business.
bool IsInput(const Command& command);

// Hands an input command to the keyboard buffer and the mouse driver, as the
// player's hands would; other commands are left alone.
void DeliverInput(const Command& command);

struct ScriptError {
  int line = 0;  // 0 when the error is not on a line (e.g. the file is unreadable)
  std::string message;
  // A recording whose last line was cut short (no line end, and not a whole
  // command: the recorder was stopped mid-write) is taken without that line;
  // line and message then say which line and what is wrong with it.
  bool last_line_cut = false;
};

// A script may be this large, and one line this long; past that it is refused.
constexpr std::size_t kMaxScriptBytes = 64u << 20;
constexpr std::size_t kMaxLineBytes = 1u << 20;

// Parses a whole script. On the first bad line returns false with its line
// number and what is wrong; commands is then left empty (but see
// last_line_cut). The words of an
// "options" line (allowed before the first command only) go to *options.
bool ParseScript(const std::string& source, std::vector<Command>& commands, ScriptError& error,
                 std::vector<std::string>* options = nullptr);

// The run options a script's "options" line and the runner's command line
// share: --seed N, --keyboard, --no-mouse, --adapter NAME, --missing-font
// NAME. Takes the option at words[i] (and its value, moving i past it) into
// settings; returns "" or what is wrong.
std::string ApplyOption(const std::vector<std::string>& words, std::size_t& i, plat::RunSettings& settings);
bool IsRunOption(const std::string& word);

// A piece of untrusted text as it can be shown in a message (plainfile::Quote).
std::string Quote(const std::string& text);

}  // namespace headless
