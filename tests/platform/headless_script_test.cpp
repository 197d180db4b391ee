// The runner's script parser: what each line becomes, and the lines it refuses.
#include <gtest/gtest.h>

#include "platform/backends/headless/headless.h"
#include "platform/recording/script.h"

namespace {

using headless::Command;
using headless::Op;
using kbd::HostKey;

// Turns script text into command lists and checks each field, then checks how bad scripts are
// turned down. This helper serves scripts that should parse; the tests for refusals call
// ParseScript directly to look at the error's line and message. A failed parse is only recorded
// here and the list is still returned, so callers assert its size before indexing. The last test
// moves on to LoadScript and RunScript, where a refused script must not replace the loaded one or
// run.
std::vector<Command> Parse(const std::string& source) {
  std::vector<Command> commands;
  headless::ScriptError error;
  EXPECT_TRUE(headless::ParseScript(source, commands, error))
      << "line " << error.line << ": " << error.message;
  return commands;
}

TEST(HeadlessScript, EveryCommandFormWithCommentsBlanksAndCrLf) {
  auto c = Parse(
      "# a comment\r\n"
      "\n"
      "   move 0 349\r\n"
      "click 639 0\n"
      "\tclick 10 20 right\n"
      "click 10 20 middle\n"
      "wait 550\n"
      "type  Hi # there \n"
      "shot out/a.png cursor\n"
      "shot b.PNG\n"
      "text screen.txt\n"
      "tones t.log");
  // Twelve source lines give ten commands, because the comment and the blank line produce none.
  ASSERT_EQ(c.size(), 10u);
  EXPECT_EQ(c[0].op, Op::Move);
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[0].y, 349);
  EXPECT_EQ(c[1].op, Op::Click);
  EXPECT_EQ(c[1].x, 639);
  // With no button named, a click gets button 0; right is 1 and middle is 2.
  EXPECT_EQ(c[1].button, 0);
  EXPECT_EQ(c[2].button, 1);
  EXPECT_EQ(c[3].button, 2);
  EXPECT_EQ(c[4].op, Op::Wait);
  EXPECT_EQ(c[4].ms, 550);
  // The rest of the line after one blank, with its spaces and '#'.
  EXPECT_EQ(c[5].op, Op::Type);
  // Only the first blank after the command word separates. The second one, the '#' and the
  // trailing blank all belong to the text.
  EXPECT_EQ(c[5].text, " Hi # there ");
  EXPECT_EQ(c[6].op, Op::Shot);
  EXPECT_EQ(c[6].text, "out/a.png");
  EXPECT_TRUE(c[6].with_cursor);
  // This line is also the one ending in .PNG, so the extension is accepted in capitals too.
  EXPECT_FALSE(c[7].with_cursor);
  EXPECT_EQ(c[8].op, Op::Text);
  EXPECT_EQ(c[9].op, Op::Tones);
  EXPECT_EQ(c[9].line, 12);
  EXPECT_FALSE(headless::IsInput(c[4]) || headless::IsInput(c[6]) || headless::IsInput(c[8]));
  EXPECT_TRUE(headless::IsInput(c[0]) && headless::IsInput(c[1]) && headless::IsInput(c[5]));
}

TEST(HeadlessScript, KeyNames) {
  struct Case {
    const char* word;
    // Named keys become Key commands, while single characters and Space become Type commands
    // carrying their text. Names and modifiers match in either case, but a typed letter keeps its
    // own: "E" stays "E".
    Op op;
    HostKey key;
    bool shift;
    bool num_lock;
    const char* text;
  };
  const Case cases[] = {
      {"Enter", Op::Key, HostKey::Enter, false, false, ""},
      {"esc", Op::Key, HostKey::Escape, false, false, ""},
      {"PgDn", Op::Key, HostKey::PageDown, false, false, ""},
      {"Ins", Op::Key, HostKey::Insert, false, false, ""},
      {"F10", Op::Key, HostKey::F10, false, false, ""},
      {"Shift+Up", Op::Key, HostKey::Up, true, false, ""},
      {"shift+home", Op::Key, HostKey::Home, true, false, ""},
      {"NumLock+Keypad7", Op::Key, HostKey::Keypad7, false, true, ""},
      {"5", Op::Type, HostKey::None, false, false, "5"},
      {"E", Op::Type, HostKey::None, false, false, "E"},
      {"Space", Op::Type, HostKey::None, false, false, " "},
  };
  for (const Case& k : cases) {
    auto c = Parse(std::string("key ") + k.word);
    ASSERT_EQ(c.size(), 1u) << k.word;
    EXPECT_EQ(c[0].op, k.op) << k.word;
    EXPECT_EQ(c[0].key, k.key) << k.word;
    EXPECT_EQ(c[0].shift, k.shift) << k.word;
    EXPECT_EQ(c[0].num_lock, k.num_lock) << k.word;
    EXPECT_EQ(c[0].text, k.text) << k.word;
  }
}

TEST(HeadlessScript, BadLinesAreReportedWithTheirNumberAndNothingIsKept) {
  struct Case {
    std::string source;
    int line;
    const char* message_part;
  };
  // Several rows sit just past a limit: X 640 after 639, Y 350 after 349, and a seed of
  // 4294967296, one more than 32 bits hold. Of two byte-order marks only the first is dropped; the
  // second sticks to the command word and is shown escaped. A quoted word is cut after 40
  // characters, so 100 of them leave "60 more bytes". In the last row the text alone is exactly at
  // the line limit, and the "type " before it takes the line over.
  const Case cases[] = {
      {"clik 1 2", 1, "unknown command 'clik'"},
      {"# ok\n\nmove 1", 3, "'move' takes X Y"},
      {"move 640 0", 1, "X must be 0..639"},
      {"click 0 350", 1, "Y must be 0..349"},
      {"click -1 0", 1, "X must be"},
      {"click 1x 2", 1, "whole numbers"},
      {"click 1 2 left extra", 1, "'click' takes"},
      {"click 1 2 centre", 1, "unknown button 'centre'"},
      {"key Enter\nkey Return", 2, "unknown key 'Return'"},
      {"key", 1, "'key' takes one key name"},
      {"key Shift+a", 1, "named keys"},
      {"key F11", 1, "unknown key"},
      {"type", 1, "needs the text"},
      {"type \x01", 1, "printable"},
      {"wait", 1, "'wait' takes"},
      {"wait -5", 1, "'wait' takes"},
      {"wait 1.5", 1, "'wait' takes"},
      {"wait 86400001", 1, "'wait' takes"},
      {"shot a.bmp", 1, "FILE.png"},
      {"shot a.png arrow", 1, "optional 'cursor'"},
      {"text", 1, "'text' takes one FILE"},
      {"tones a b", 1, "'tones' takes one FILE"},
      {"Move 1 2", 1, "unknown command 'Move'"},
      {"wait 5 later", 1, "optional 'idle'"},
      {"key Enter\noptions --seed 1", 2, "'options' comes once, before the first command"},
      {"options --seed 1\noptions --seed 2", 2, "comes once"},
      {"options --seed 4294967296", 1, "--seed takes a whole number"},
      {"options --adapter Super", 1, "unknown adapter 'Super' (CGA, MCGA"},
      {"options --opponent strong", 1, "--opponent takes expert or standard"},
      {"options --cwd /tmp", 1, "unknown option '--cwd'"},
      {"\xEF\xBB\xBF\xEF\xBB\xBFwait 1", 1, "unknown command '\\xEF\\xBB\\xBFwait'"},
      {"key \x1b[2J", 1, "unknown key '\\x1B[2J'"},
      {"click 1 2 " + std::string(100, 'x'), 1, "'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx'... (60 more bytes)"},
      {"wait 1\ntype " + std::string(headless::kMaxLineBytes, 'a'), 2, "longer than 1048576 characters"},
  };
  for (const Case& k : cases) {
    // Starts with one stale command, so the emptiness check below proves that a refusal clears the
    // caller's list, including good lines read before the bad one.
    std::vector<Command> commands = {Command{}};
    headless::ScriptError error;
    EXPECT_FALSE(headless::ParseScript(k.source, commands, error)) << k.source;
    EXPECT_EQ(error.line, k.line) << k.source;
    EXPECT_NE(error.message.find(k.message_part), std::string::npos) << k.source << " -> " << error.message;
    EXPECT_TRUE(commands.empty()) << k.source;
  }
}

// A script starts with its run options, may carry a byte-order mark, and
// marks the waits after which input waits for a wait for input.
TEST(HeadlessScript, OptionsLineByteOrderMarkAndIdleWaits) {
  std::vector<Command> commands;
  std::vector<std::string> options;
  headless::ScriptError error;
  ASSERT_TRUE(headless::ParseScript(
      "\xEF\xBB\xBF# recorded\noptions --seed 12 --keyboard --no-mouse --adapter ega --missing-font small "
      "--opponent expert\n"
      "wait 5 idle\nkey a",
      commands, error, &options))
      << error.message;
  // Options come back as separate words, in order and with values next to their names. They go
  // into this list and not among the commands, of which two remain.
  EXPECT_EQ(options, (std::vector<std::string>{"--seed", "12", "--keyboard", "--no-mouse", "--adapter", "ega",
                                               "--missing-font", "small", "--opponent", "expert"}));
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].op, Op::Wait);
  EXPECT_TRUE(commands[0].idle);
  EXPECT_EQ(commands[0].line, 3);
  plat::RunSettings settings;
  // The loop steps over one word at a time, so it relies on ApplyOption to move i past a value
  // such as "12", which would otherwise be taken for an option.
  for (std::size_t i = 0; i < options.size(); ++i) EXPECT_EQ(headless::ApplyOption(options, i, settings), "");
  EXPECT_TRUE(settings.has_seed);
  EXPECT_EQ(settings.seed, 12u);
  EXPECT_EQ(settings.args, std::vector<std::string>{"k"});
  EXPECT_FALSE(settings.mouse_installed);
  // Values are matched without regard to case and stored in the settings' own form: "ega" becomes
  // 3 and "small" becomes "Small".
  EXPECT_EQ(settings.adapter, 3);
  EXPECT_EQ(settings.missing_font, "Small");
  EXPECT_TRUE(settings.expert_opponent);
  // The list still holds the idle wait from above. Were new commands appended instead of replacing
  // it, commands[0] would still be idle.
  EXPECT_TRUE(headless::ParseScript("wait 5", commands, error));
  EXPECT_FALSE(commands[0].idle);
  // Nothing but newlines, so the total size is the only ground for refusing it.
  EXPECT_FALSE(headless::ParseScript(std::string(headless::kMaxScriptBytes + 1, '\n'), commands, error));
  EXPECT_NE(error.message.find("larger than 64 MiB"), std::string::npos) << error.message;
}

TEST(HeadlessScript, ABadScriptIsNotLoadedAndDoesNotRun) {
  ASSERT_TRUE(headless::LoadScript("key a\nkey b"));
  EXPECT_EQ(headless::CommandsLeft(), 2);
  headless::ScriptError error;
  EXPECT_FALSE(headless::LoadScript("key a\nbogus", &error));
  EXPECT_EQ(error.line, 2);
  // A script must parse completely before it takes the place of the loaded one, so the count is
  // still that of "key a" and "key b".
  EXPECT_EQ(headless::CommandsLeft(), 2);  // the script loaded before stays
  headless::UnloadScript();
  // The bad second line decides the exit code for the whole script; the valid "key a" before it is
  // not run first.
  EXPECT_EQ(headless::RunScript("key a\nbogus", plat::RunSettings{}), headless::kExitBadScript);
}

}  // namespace
