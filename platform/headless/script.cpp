/*
 * Turns the text of an input script into a list of Commands, one for each line that is not blank
 * or a comment. ParseScript cuts the lines and numbers them, ParseLine picks the command by its
 * first word, and small helpers check positions, keys and file names. The helpers report trouble
 * as a text, with "" meaning success, and the first problem ends the parse with an empty list.
 * IsInput then tells the player's actions from waits and outputs.
 */
#include "platform/headless/script.h"

#include <cctype>
#include <charconv>
#include <sstream>

namespace headless {
namespace {

using kbd::HostKey;

// The messages in ParsePosition spell these limits out, so they have to change together.
constexpr int kMaxX = 639;
constexpr int kMaxY = 349;
// A wait longer than a day is a typing slip, and keeps due times far from overflow.
constexpr int64_t kMaxWaitMs = 86'400'000;

// The HostKey a name stands for. ParseKey compares names without regard to case, and several names
// may share one key.
struct KeyName {
  const char* name;
  HostKey key;
};

// Names as printed on the keys, with the long spellings beside the short ones.
constexpr KeyName kKeyNames[] = {
    {"Enter", HostKey::Enter},
    {"Esc", HostKey::Escape},
    {"Escape", HostKey::Escape},
    {"Up", HostKey::Up},
    {"Down", HostKey::Down},
    {"Left", HostKey::Left},
    {"Right", HostKey::Right},
    {"Home", HostKey::Home},
    {"End", HostKey::End},
    {"PgUp", HostKey::PageUp},
    {"PageUp", HostKey::PageUp},
    {"PgDn", HostKey::PageDown},
    {"PageDown", HostKey::PageDown},
    {"Ins", HostKey::Insert},
    {"Insert", HostKey::Insert},
    {"Del", HostKey::Delete},
    {"Delete", HostKey::Delete},
    {"F1", HostKey::F1},
    {"F2", HostKey::F2},
    {"F3", HostKey::F3},
    {"F4", HostKey::F4},
    {"F5", HostKey::F5},
    {"F6", HostKey::F6},
    {"F7", HostKey::F7},
    {"F8", HostKey::F8},
    {"F9", HostKey::F9},
    {"F10", HostKey::F10},
    {"Keypad0", HostKey::Keypad0},
    {"Keypad1", HostKey::Keypad1},
    {"Keypad2", HostKey::Keypad2},
    {"Keypad3", HostKey::Keypad3},
    {"Keypad4", HostKey::Keypad4},
    {"Keypad5", HostKey::Keypad5},
    {"Keypad6", HostKey::Keypad6},
    {"Keypad7", HostKey::Keypad7},
    {"Keypad8", HostKey::Keypad8},
    {"Keypad9", HostKey::Keypad9},
    {"KeypadEnter", HostKey::KeypadEnter},
    {"Backspace", HostKey::Backspace},
    {"Tab", HostKey::Tab},
};

bool SameName(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    // The casts matter: std::tolower is undefined for a negative char, which a byte above 7Fh can
    // be.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  // Both have to end together, so "Esc" does not match "Escape".
  return i == a.size() && !b[i];
}

bool StartsWithName(const std::string& s, const char* prefix) {
  // substr stops at the end of a shorter string, and the comparison then fails on length.
  std::string head = s.substr(0, std::string(prefix).size());
  return SameName(head, prefix);
}

bool IsPrintable(char c) { return c >= 0x20 && c <= 0x7E; }

bool ParseInt(const std::string& token, int64_t& value) {
  const char* end = token.data() + token.size();
  auto [ptr, ec] = std::from_chars(token.data(), end, value);
  // The whole token has to be used up: "12a" stops at the letter and is refused. A minus sign is
  // read, a plus sign is not, and a number too large for 64 bits is an error.
  return ec == std::errc() && ptr == end;
}

std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

// Fills command from the words of one line; returns "" or what is wrong.
std::string ParsePosition(const std::vector<std::string>& words, Command& command) {
  // ParseLine has made sure that both words exist. Reading into 64 bits lets values such as -1 or
  // 70000 reach the range checks and get the clearer message.
  int64_t x = 0, y = 0;
  if (!ParseInt(words[1], x) || !ParseInt(words[2], y)) return "X and Y must be whole numbers";
  if (x < 0 || x > kMaxX) return "X must be 0..639";
  if (y < 0 || y > kMaxY) return "Y must be 0..349";
  command.x = static_cast<int>(x);
  command.y = static_cast<int>(y);
  return "";
}

// Strips modifiers from the front, in any order, then looks up what is left. "shift+NumLock+Home"
// sets both flags and finds Home. An unmodified character becomes a Type command, just as a type
// line would give.
std::string ParseKey(const std::string& word, Command& command) {
  std::string name = word;
  bool modified = false;
  for (;;) {
    // The size test asks for something after the plus, so a bare "Shift+" is not stripped and ends
    // as an unknown key.
    if (name.size() > 6 && StartsWithName(name, "Shift+")) {
      command.shift = true;
      name = name.substr(6);
    } else if (name.size() > 8 && StartsWithName(name, "NumLock+")) {
      command.num_lock = true;
      name = name.substr(8);
    } else {
      break;
    }
    modified = true;
  }
  if (name.size() == 1 && !modified) {
    if (!IsPrintable(name[0])) return "unknown key '" + word + "'";
    command.op = Op::Type;
    command.text = name;
    return "";
  }
  if (!modified && SameName(name, "Space")) {
    command.op = Op::Type;
    command.text.assign(1, ' ');  // not = " ": GCC 12 warns falsely (-Wrestrict) on that form
    return "";
  }
  for (const KeyName& k : kKeyNames) {
    if (SameName(name, k.name)) {
      command.op = Op::Key;
      command.key = k.key;
      return "";
    }
  }
  // Only a modified character such as "Shift+a" gets here, as a plain one has returned above.
  if (name.size() == 1) return "Shift+ and NumLock+ go with named keys; type the character itself";
  return "unknown key '" + word + "'";
}

bool EndsWithPng(const std::string& file) {
  // More than four characters are needed, so ".png" alone is no file name; "a.PNG" passes.
  return file.size() > 4 && SameName(file.substr(file.size() - 4), ".png");
}

// Parses one line that is not blank or a comment; returns "" or what is wrong.
std::string ParseLine(const std::string& line, Command& command) {
  std::vector<std::string> words = SplitWords(line);
  // There is a first word because ParseScript skips lines that are blank by the same set of
  // characters. Unlike key names, commands must be in lower case.
  const std::string& verb = words[0];
  std::size_t n = words.size();
  if (verb == "move") {
    command.op = Op::Move;
    if (n != 3) return "'move' takes X Y";
    return ParsePosition(words, command);
  }
  if (verb == "click") {
    command.op = Op::Click;
    if (n != 3 && n != 4) return "'click' takes X Y and an optional left, right or middle";
    // Without a fourth word the button keeps the value a new Command starts with.
    if (n == 4) {
      if (words[3] == "left")
        command.button = 0;
      else if (words[3] == "right")
        command.button = 1;
      else if (words[3] == "middle")
        command.button = 2;
      else
        return "unknown button '" + words[3] + "' (left, right or middle)";
    }
    return ParsePosition(words, command);
  }
  if (verb == "key") {
    if (n != 2) return "'key' takes one key name";
    return ParseKey(words[1], command);
  }
  if (verb == "type") {
    command.op = Op::Type;
    // Everything after the one blank that follows the word, spaces included.
    command.text = line.size() > 5 ? line.substr(5) : "";
    if (command.text.empty()) return "'type' needs the text to type";
    for (char c : command.text) {
      if (!IsPrintable(c)) return "'type' takes printable characters only";
    }
    return "";
  }
  if (verb == "wait") {
    command.op = Op::Wait;
    // The count is tested first, since words[1] may not exist. A wait of 0 is allowed.
    if (n != 2 || !ParseInt(words[1], command.ms) || command.ms < 0 || command.ms > kMaxWaitMs)
      return "'wait' takes a whole number of ms, 0..86400000";
    return "";
  }
  if (verb == "shot") {
    command.op = Op::Shot;
    // Names are split at blanks, so a file name cannot contain a space.
    if (n < 2 || n > 3 || (n == 3 && words[2] != "cursor") || !EndsWithPng(words[1]))
      return "'shot' takes FILE.png and an optional 'cursor'";
    command.text = words[1];
    command.with_cursor = n == 3;
    return "";
  }
  if (verb == "text" || verb == "tones") {
    command.op = verb == "text" ? Op::Text : Op::Tones;
    if (n != 2) return "'" + verb + "' takes one FILE";
    command.text = words[1];
    return "";
  }
  return "unknown command '" + verb + "'";
}

}  // namespace

// AdvanceScript hands over at most one such command per call and runs the other kinds on the way
// to it, so a new Op that acts for the player must be added here.
bool IsInput(const Command& command) {
  return command.op == Op::Move || command.op == Op::Click || command.op == Op::Key || command.op == Op::Type;
}

// All or nothing: commands is emptied at the start and again on an error, so a caller never sees
// half a script. error is filled in only on failure.
bool ParseScript(const std::string& source, std::vector<Command>& commands, ScriptError& error) {
  commands.clear();
  std::size_t at = 0;
  int line_number = 0;
  while (at < source.size()) {
    std::size_t end = source.find('\n', at);
    if (end == std::string::npos) end = source.size();
    std::string line = source.substr(at, end - at);
    // For a last line without a line feed this lands past the end, which stops the loop.
    at = end + 1;
    // Blank and comment lines count too, so the numbers in messages match the script as an editor
    // shows it.
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Blank as the words are split: a line of carriage returns, form or line
    // tabulations is blank too, not a command without a word.
    std::size_t first = line.find_first_not_of(" \t\r\v\f");
    // Only a # at the start of a line makes a comment: "key #" types that character.
    if (first == std::string::npos || line[first] == '#') continue;
    line = line.substr(first);
    Command command;
    command.line = line_number;
    std::string problem = ParseLine(line, command);
    if (!problem.empty()) {
      commands.clear();
      error.line = line_number;
      error.message = problem;
      return false;
    }
    commands.push_back(command);
  }
  return true;
}

}  // namespace headless
