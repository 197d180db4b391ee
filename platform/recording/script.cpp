/*
 * Turns script text into Commands and hands the input ones to the keyboard buffer and the mouse
 * driver. ParseScript cuts the text into lines, has ApplyOption check the options line and
 * ParseLine fill a Command from each other line that is not blank or a comment, and stops at the
 * first problem. ParseLine and ApplyOption report by text: an empty string means all is well,
 * anything else becomes the error message. Parsing touches no device, so a caller has the whole
 * list before it passes the first input to DeliverInput.
 */
#include "platform/recording/script.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>

#include "platform/devices/mouse_driver.h"
#include "platform/files/plain_file.h"
#include "platform/recording/challenge.h"
#include "platform/recording/daily.h"
#include "platform/recording/recorder.h"

namespace headless {
namespace {

using kbd::HostKey;

// Highest positions allowed, 0 included, so 640 by 350 of them. The messages in ParsePosition
// spell the same numbers out and must change with them.
constexpr int kMaxX = 639;
constexpr int kMaxY = 349;
// A wait longer than a day is a typing slip, and keeps due times far from
// overflow; the recorder writes longer idles as several waits.
using rec::kMaxWaitMs;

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

// Compares without regard to case. Both strings must end together, so neither "PgU" nor "PgUpx"
// matches "PgUp"; tolower needs the unsigned char cast because a negative char is outside what it
// accepts.
bool SameName(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return i == a.size() && !b[i];
}

bool StartsWithName(const std::string& s, const char* prefix) {
  std::string head = s.substr(0, std::string(prefix).size());
  return SameName(head, prefix);
}

bool IsPrintable(char c) { return c >= 0x20 && c <= 0x7E; }

// Takes the whole token or nothing: "12px" stops before the end, and a number too large for
// int64_t sets ec. from_chars also refuses a leading plus sign and blanks.
bool ParseInt(const std::string& token, int64_t& value) {
  const char* end = token.data() + token.size();
  auto [ptr, ec] = std::from_chars(token.data(), end, value);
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
  int64_t x = 0, y = 0;
  if (!ParseInt(words[1], x) || !ParseInt(words[2], y)) return "X and Y must be whole numbers";
  // Checked at 64 bits before the casts: 4294967297 would turn into 1 as an int and pass.
  if (x < 0 || x > kMaxX) return "X must be 0..639";
  if (y < 0 || y > kMaxY) return "Y must be 0..349";
  command.x = static_cast<int>(x);
  command.y = static_cast<int>(y);
  return "";
}

std::string ParseKey(const std::string& word, Command& command) {
  std::string name = word;
  bool modified = false;
  // Strips the prefixes in whichever order they come: "Shift+NumLock+Keypad7" sets shift, then
  // num_lock, and leaves "Keypad7". A prefix with nothing after it fails the size test, stays in
  // name and ends as an unknown key.
  for (;;) {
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
  // A lone character becomes typed text, not a key press, so "key a" gives the same command as
  // "type a".
  if (name.size() == 1 && !modified) {
    if (!IsPrintable(name[0])) return "unknown key " + Quote(word);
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
  // No name in the table is one character long, so what gets here is a character behind a prefix,
  // as in "Shift+a".
  if (name.size() == 1) return "Shift+ and NumLock+ go with named keys; type the character itself";
  return "unknown key " + Quote(word);
}

bool EndsWithPng(const std::string& file) {
  return file.size() > 4 && SameName(file.substr(file.size() - 4), ".png");
}

// Parses one line that is not blank or a comment; returns "" or what is wrong.
std::string ParseLine(const std::string& line, Command& command) {
  std::vector<std::string> words = SplitWords(line);
  // ParseScript passes only lines that hold a word, so words[0] exists. Verbs match in lower case
  // only, unlike key and font names.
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
    if (n == 4) {
      if (words[3] == "left")
        command.button = 0;
      else if (words[3] == "right")
        command.button = 1;
      else if (words[3] == "middle")
        command.button = 2;
      else
        return "unknown button " + Quote(words[3]) + " (left, right or middle)";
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
    command.idle = n == 3 && words[2] == "idle";
    // The word count is tested first, so "wait" alone is refused before words[1] is read. "wait
    // 500 idle" has three words but idle set, and passes; "wait 500 x" does not.
    if ((n != 2 && !command.idle) || !ParseInt(words[1], command.ms) || command.ms < 0 ||
        command.ms > kMaxWaitMs)
      return "'wait' takes a whole number of ms, 0..86400000, and an optional 'idle'";
    return "";
  }
  if (verb == "shot") {
    command.op = Op::Shot;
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
  return "unknown command " + Quote(verb);
}

constexpr const char* kFonts[] = {"Gothic", "SansSerif", "Small", "EGA/VGA"};

}  // namespace

std::string Quote(const std::string& text) { return plainfile::Quote(text); }

// Names the same options as the branches of ApplyOption; the two lists have to change together.
bool IsRunOption(const std::string& word) {
  return word == "--seed" || word == "--daily" || word == "--keyboard" || word == "--no-mouse" ||
         word == "--adapter" || word == "--missing-font" || word == "--opponent" || word == "--challenge";
}

// Leaves i on the last word it took, for the caller's loop to step past: with "--seed 7
// --no-mouse", i goes from 0 to 1 here and the loop's own step brings it to 2.
std::string ApplyOption(const std::vector<std::string>& words, std::size_t& i, plat::RunSettings& settings) {
  const std::string& option = words[i];
  bool has_value = i + 1 < words.size();
  if (option == "--keyboard") {
    // Any argument at all makes the program choose the keyboard.
    settings.args = {"k"};
  } else if (option == "--no-mouse") {
    settings.mouse_installed = false;
  } else if (option == "--opponent") {
    if (!has_value || (words[i + 1] != "expert" && words[i + 1] != "standard"))
      return "--opponent takes expert or standard";
    settings.expert_opponent = words[++i] == "expert";
  } else if (option == "--seed") {
    int64_t seed = 0;
    // The upper limit is tested while seed is still 64 bits wide, so the cast below loses nothing.
    if (!has_value || !ParseInt(words[i + 1], seed) || seed < 0 || seed > UINT32_MAX)
      return "--seed takes a whole number 0..4294967295";
    settings.has_seed = true;
    settings.seed = static_cast<uint32_t>(seed);
    ++i;
  } else if (option == "--daily") {
    std::optional<daily::Date> date;
    if (has_value) date = daily::ParseDate(words[i + 1]);
    if (!date) return "--daily takes a date YYYY-MM-DD";
    settings.has_seed = true;
    settings.seed = daily::SeedOf(*date);
    settings.daily = true;
    ++i;
  } else if (option == "--challenge") {
    std::string why;
    if (!has_value) return "--challenge takes a challenge's token";
    if (!challenge::ReadToken(words[i + 1], &why)) return "--challenge " + Quote(words[i + 1]) + ": " + why;
    settings.challenge = words[++i];
  } else if (option == "--adapter") {
    if (!has_value) return "--adapter takes a name (" + rec::AdapterNames() + ")";
    const std::string& value = words[++i];
    for (int16_t driver = 1; driver <= 10; ++driver) {
      const char* name = rec::AdapterName(driver);
      if (name && SameName(value, name)) {
        settings.adapter = driver;
        return "";
      }
    }
    return "unknown adapter " + Quote(value) + " (" + rec::AdapterNames() + ")";
  } else if (option == "--missing-font") {
    if (!has_value) return "--missing-font takes Gothic, SansSerif, Small or EGA/VGA";
    const std::string& value = words[++i];
    for (const char* f : kFonts) {
      if (SameName(value, f)) {
        // Keeps the table's spelling, so "gothic" is stored as "Gothic".
        settings.missing_font = f;
        return "";
      }
    }
    return "unknown font " + Quote(value) + " (Gothic, SansSerif, Small or EGA/VGA)";
  } else {
    return "unknown option " + Quote(option);
  }
  return "";
}

bool IsInput(const Command& command) {
  return command.op == Op::Move || command.op == Op::Click || command.op == Op::Key || command.op == Op::Type;
}

void DeliverInput(const Command& command) {
  switch (command.op) {
    case Op::Move:
      mouse::driver::HostMoveTo(command.x, command.y);
      break;
    case Op::Click:
      // The pointer moves first so that the press and release happen at the command's own
      // position.
      mouse::driver::HostMoveTo(command.x, command.y);
      mouse::driver::HostButton(command.button, true);
      mouse::driver::HostButton(command.button, false);
      break;
    case Op::Key:
      kbd::PushKey(command.key, command.shift, command.num_lock);
      break;
    case Op::Type:
      // Pushes the whole text in one go; a Type command is one input however many characters it
      // holds.
      for (char c : command.text) kbd::PushChar(static_cast<uint8_t>(c));
      break;
    default:
      break;
  }
}

bool ParseScript(const std::string& source, std::vector<Command>& commands, ScriptError& error,
                 std::vector<std::string>* options) {
  commands.clear();
  if (options) options->clear();
  error = ScriptError{};
  // A byte-order mark that an editor put in front of the first line.
  std::size_t at = source.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  // Only a recording can be left with half a line by a process that was
  // killed or ran out of disk; a hand-written script's bad last line is a slip.
  bool recording = source.compare(at, std::strlen(rec::kHeading), rec::kHeading) == 0;
  bool unterminated = !source.empty() && source.back() != '\n';
  // Reports a bad line; callers must return its result, not a plain false. In a recording whose
  // text stops without a line end, a problem in that last piece is accepted: the result is true,
  // and the commands and options read before it stay. A recording ending in "key Ent" keeps all
  // but that line, with last_line_cut set. Otherwise both lists are emptied and the result is
  // false.
  auto refuse = [&](int line, const std::string& problem) {
    if (recording && unterminated && at >= source.size() && line > 0) {
      error.line = line;
      error.message = problem;
      error.last_line_cut = true;
      return true;
    }
    commands.clear();
    if (options) options->clear();
    error.line = line;
    error.message = problem;
    return false;
  };
  if (source.size() > kMaxScriptBytes)
    return refuse(0, "the script is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB");
  int line_number = 0;
  bool seen_options = false;
  while (at < source.size()) {
    std::size_t end = source.find('\n', at);
    if (end == std::string::npos) end = source.size();
    ++line_number;
    // Tested before at moves on, so refuse never takes an overlong line for a cut last one, and
    // before substr copies it.
    if (end - at > kMaxLineBytes)
      return refuse(line_number, "the line is longer than " + std::to_string(kMaxLineBytes) + " characters");
    std::string line = source.substr(at, end - at);
    // Moved past the line before it is parsed, because refuse looks at this to tell whether the
    // line is the last. Without a line end, end is source.size(), so at lands one beyond it and
    // the loop stops.
    at = end + 1;
    // Drops the CR of a CR LF line end, which the printable test for 'type' would otherwise
    // refuse.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Blank as the words are split: a line of carriage returns, form or line
    // tabulations is blank too, not a command without a word.
    std::size_t first = line.find_first_not_of(" \t\r\v\f");
    if (first == std::string::npos || line[first] == '#') continue;
    // 'type' counts five characters from the start of the line, so leading blanks have to go
    // first.
    line = line.substr(first);
    // The word must end here: "optionsx" falls through to ParseLine and is an unknown command.
    if (line.rfind("options", 0) == 0 && (line.size() == 7 || line[7] == ' ' || line[7] == '\t')) {
      if (seen_options || !commands.empty())
        return refuse(line_number, "'options' comes once, before the first command");
      seen_options = true;
      std::vector<std::string> words = SplitWords(line.substr(7));
      // The options are applied here just to check them; the caller gets the words and can apply
      // them to its own settings.
      plat::RunSettings scratch;
      for (std::size_t i = 0; i < words.size(); ++i) {
        std::string problem = ApplyOption(words, i, scratch);
        if (!problem.empty()) return refuse(line_number, problem);
      }
      // Handed out only after every option has passed, so a cut options line leaves *options
      // empty.
      if (options) *options = words;
      continue;
    }
    Command command;
    command.line = line_number;
    std::string problem = ParseLine(line, command);
    if (!problem.empty()) return refuse(line_number, problem);
    commands.push_back(command);
  }
  return true;
}

}  // namespace headless
