// The runner's script: one command a line, parsed whole before a run starts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/keyboard.h"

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
};

// Input goes to the program one command per wait for input; the rest is the
// runner's own business.
bool IsInput(const Command& command);

struct ScriptError {
  int line = 0;  // 0 when the error is not on a line (e.g. the file is unreadable)
  std::string message;
};

// Parses a whole script. On the first bad line returns false with its line
// number and what is wrong; commands is then left empty.
bool ParseScript(const std::string& source, std::vector<Command>& commands, ScriptError& error);

}  // namespace headless
