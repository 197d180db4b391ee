// Fuzzes the runner's script parser with arbitrary bytes. Besides the
// sanitizers it checks what the script format promises: a refused script
// names a line of the text and loads nothing, and an accepted one gives
// commands in line order whose fields lie in their ranges and which read
// back, written out again as script lines, as the same commands.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backends/headless/headless.h"
#include "platform/recording/script.h"

namespace {

using headless::Command;
using headless::Op;
using kbd::HostKey;

[[noreturn]] void Fail(const char* what, int line) {
  std::fprintf(stderr, "script parser: %s (line %d)\n", what, line);
  std::abort();
}

// The key names of the script format, one spelling each.
const char* KeyName(HostKey key) {
  // Indexed by the numeric value of HostKey, so the order here must follow the enum; a value past
  // the end gives an empty name.
  static const char* const kNames[] = {
      "",        "Enter",   "Esc",     "Up",      "Down",    "Left",    "Right",       "Home",      "End",
      "PgUp",    "PgDn",    "Ins",     "Del",     "F1",      "F2",      "F3",          "F4",        "F5",
      "F6",      "F7",      "F8",      "F9",      "F10",     "Keypad0", "Keypad1",     "Keypad2",   "Keypad3",
      "Keypad4", "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9", "KeypadEnter", "Backspace", "Tab",
  };
  auto i = static_cast<std::size_t>(key);
  return i < std::size(kNames) ? kNames[i] : "";
}

// Turns a command back into one script line without its newline, for the second parse. The button
// index is not checked here, so CheckFields has to run first.
std::string Write(const Command& c) {
  static const char* const kButtons[] = {"left", "right", "middle"};
  switch (c.op) {
    case Op::Move:
      return "move " + std::to_string(c.x) + " " + std::to_string(c.y);
    case Op::Click:
      return "click " + std::to_string(c.x) + " " + std::to_string(c.y) + " " + kButtons[c.button];
    case Op::Key:
      // Shift+ comes before NumLock+, so Up with both set becomes "key Shift+NumLock+Up".
      return std::string("key ") + (c.shift ? "Shift+" : "") + (c.num_lock ? "NumLock+" : "") +
             KeyName(c.key);
    case Op::Type:
      return "type " + c.text;
    case Op::Wait:
      return "wait " + std::to_string(c.ms);
    case Op::Shot:
      return "shot " + c.text + (c.with_cursor ? " cursor" : "");
    case Op::Text:
      return "text " + c.text;
    case Op::Tones:
      return "tones " + c.text;
  }
  return "";
}

bool Same(const Command& a, const Command& b) {
  if (a.op != b.op) return false;
  switch (a.op) {
    case Op::Move:
      return a.x == b.x && a.y == b.y;
    case Op::Click:
      return a.x == b.x && a.y == b.y && a.button == b.button;
    case Op::Key:
      return a.key == b.key && a.shift == b.shift && a.num_lock == b.num_lock;
    case Op::Type:
    case Op::Text:
    case Op::Tones:
      return a.text == b.text;
    case Op::Wait:
      return a.ms == b.ms;
    case Op::Shot:
      return a.text == b.text && a.with_cursor == b.with_cursor;
  }
  return false;
}

// Stops at the first field out of range. A move shares the click's checks, so its unused button
// must also lie in 0 to 2.
void CheckFields(const Command& c) {
  switch (c.op) {
    case Op::Move:
    case Op::Click:
      if (c.x < 0 || c.x > 639 || c.y < 0 || c.y > 349) Fail("a position off the screen", c.line);
      if (c.button < 0 || c.button > 2) Fail("no such button", c.line);
      break;
    case Op::Key:
      if (c.key == HostKey::None) Fail("a key without a name", c.line);
      break;
    case Op::Type:
      if (c.text.empty()) Fail("nothing to type", c.line);
      // Bytes from 0x80 up fail whether char is signed or not: they are either negative, thus
      // below 0x20, or above 0x7E.
      for (char ch : c.text)
        if (ch < 0x20 || ch > 0x7E) Fail("an unprintable character to type", c.line);
      break;
    case Op::Wait:
      // The upper limit is 24 hours in milliseconds, itself allowed.
      if (c.ms < 0 || c.ms > 86'400'000) Fail("a wait out of range", c.line);
      break;
    case Op::Shot:
    case Op::Text:
    case Op::Tones:
      // A blank or line break inside the name would split the line that Write makes from it.
      if (c.text.empty() || c.text.find_first_of(" \t\r\n") != std::string::npos)
        Fail("a bad file name", c.line);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string source(reinterpret_cast<const char*>(data), size);
  // One more than the newlines, so an empty input has one line and "a\nb" has two.
  int lines = 1;
  for (char c : source) lines += c == '\n';
  std::vector<Command> commands;
  headless::ScriptError error;
  bool ok = headless::ParseScript(source, commands, error);
  if (ok != headless::LoadScript(source)) Fail("LoadScript and ParseScript disagree", 0);
  if (!ok) {
    if (!commands.empty()) Fail("a refused script left commands", error.line);
    if (error.line < 1 || error.line > lines) Fail("the error names no line of the script", error.line);
    if (error.message.empty()) Fail("the error says nothing", error.line);
    if (headless::CommandsLeft() != 0) Fail("a refused script is loaded", error.line);
    return 0;
  }
  if (headless::CommandsLeft() != static_cast<int>(commands.size())) Fail("not every command is loaded", 0);
  // The loaded script outlives this call, so it is dropped before the next input, whose refusal is
  // checked against a count of 0.
  headless::UnloadScript();
  std::string again;
  int last_line = 0;
  for (const Command& c : commands) {
    // Strictly rising numbers also mean that no line gives two commands; starting from 0 makes the
    // first at least 1.
    if (c.line <= last_line || c.line > lines) Fail("commands out of line order", c.line);
    last_line = c.line;
    CheckFields(c);
    again += Write(c) + "\n";
  }
  std::vector<Command> reread;
  headless::ScriptError reread_error;
  // The line reported here counts in the rewritten text, not in the fuzzer's input.
  if (!headless::ParseScript(again, reread, reread_error))
    Fail("a command written out does not read back", reread_error.line);
  // Equal sizes are needed before the loop below indexes both lists with one counter.
  if (reread.size() != commands.size()) Fail("written out, the commands read back as another number", 0);
  for (std::size_t i = 0; i < commands.size(); ++i)
    if (!Same(commands[i], reread[i])) Fail("a command written out reads back as another", commands[i].line);
  return 0;
}
