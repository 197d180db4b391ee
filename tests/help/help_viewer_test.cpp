// The help viewer as the player meets it: Help (59,283) opens it on the
// second display page, the keys turn its pages, Esc brings back the main
// screen as it was. Each case writes its own small CODEFERR.HLP into a
// temporary folder and runs the program there.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "input/pointer.h"
#include "platform/backends/headless/headless.h"
#include "platform/devices/mouse_driver.h"
#include "platform/files/text_file.h"
#include "platform/graphics/graph.h"
#include "tests/support/played_game.h"
#include "tests/support/seeded.h"
#include "tests/support/start_keys.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using Pixels = std::vector<uint8_t>;

constexpr played::Point kHelp{59, 283};
const std::string kHelpClick = "click 59 283\n";
const std::string kLegend = "HOME = Index    PgUp = Prev. Page    PgDn = Next Page     Esc = Return to Game";
constexpr int kBlank = 9;     // ShownPage: a page with no text
constexpr int kNoMatch = -1;  // ShownPage: none of the pages

Pixels PageNow(int page) {
  const uint8_t* p = gfx::PagePixels(page);
  return Pixels(p, p + gfx::kScreenWidth * gfx::kScreenHeight);
}

// The viewer's page as it should look: the background, a white line across
// at y 315, the legend with its left end at x 10 centred on y 330, and the
// 25 lines with their left ends at x 10 centred on y 10, 22, ..., 298, in
// white in the 8 x 8 font. Drawn on page 1, which it overwrites.
Pixels HelpPage(const Lines& lines) {
  gfx::SetActivePage(1);
  gfx::SetViewPort(0, 0, gfx::kScreenWidth - 1, gfx::kScreenHeight - 1, true);
  gfx::ClearDevice();
  gfx::SetColor(15);
  gfx::Line(0, 315, gfx::kScreenWidth - 1, 315);
  gfx::SetTextStyle(gfx::DefaultFont, gfx::HorizDir, 1);
  gfx::SetTextJustify(gfx::LeftText, gfx::CenterText);
  gfx::OutTextXY(10, 330, kLegend);
  EXPECT_LE(lines.size(), 25u);
  for (std::size_t i = 0; i < lines.size(); ++i) gfx::OutTextXY(10, 10 + 12 * static_cast<int>(i), lines[i]);
  gfx::SetTextJustify(gfx::CenterText, gfx::CenterText);
  gfx::SetActivePage(0);
  return PageNow(1);
}

// A help file of n lines "line 1" .. "line n", each ending in CR LF.
std::string NumberedFile(int n) {
  std::string bytes;
  for (int i = 1; i <= n; ++i) bytes += "line " + std::to_string(i) + "\r\n";
  return bytes;
}
// What page p of NumberedFile(n) holds: lines 32p+8 .. 32p+32, those the
// file has.
Lines NumberedPage(int n, int p) {
  Lines lines;
  for (int i = 32 * p + 8; i <= 32 * p + 32; ++i) lines.push_back(i <= n ? "line " + std::to_string(i) : "");
  return lines;
}

// Which page of NumberedFile(n) the viewer shows now: 0..8, kBlank or
// kNoMatch. Reads page 1 first, since drawing the candidates overwrites it.
int ShownPage(int n) {
  Pixels shown = PageNow(1);
  if (shown == HelpPage({})) return kBlank;
  for (int p = 0; p < 9; ++p)
    if (shown == HelpPage(NumberedPage(n, p))) return p;
  return kNoMatch;
}

std::string Keys(std::initializer_list<const char*> names) {
  std::string script;
  for (const char* name : names) script += std::string("key ") + name + "\n";
  return script;
}

class HelpViewerTest : public testing::Test {
 protected:
  void SetUp() override {
    old_dir_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("cf_help_viewer_" + std::to_string(getpid()));
    fs::create_directories(dir_);
    dir_ = fs::canonical(dir_);
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(old_dir_);
    fs::remove_all(dir_);
  }

  void WriteHelp(const std::string& bytes) {
    std::ofstream(dir_ / "CODEFERR.HLP", std::ios::binary) << bytes;
  }
  std::string HelpPath() const { return (dir_ / "CODEFERR.HLP").string(); }

  static int Run(const std::string& script, bool keyboard = false) {
    return headless::RunScript(PastTheWelcome(keyboard) + script, Seeded(7, keyboard));
  }
  // Opens Help between games, presses the keys and stops at the viewer's
  // next wait for a key.
  static void Visit(const std::string& keys) {
    ASSERT_EQ(Run(kHelpClick + keys), headless::kExitScriptEnded);
    ASSERT_EQ(gfx::VisualPage(), 1) << "the viewer is on the second page";
    ASSERT_EQ(gfx::ActivePage(), 1);
  }

  fs::path old_dir_, dir_;
};

TEST_F(HelpViewerTest, PagesShowTheirLinesUnderTheLegend) {
  std::string long_line;
  for (int i = 0; i < 100; ++i) long_line += static_cast<char>('!' + i % 90);
  ASSERT_EQ(long_line.size(), 100u);
  std::string seven_lines = NumberedFile(7);
  struct Case {
    const char* what;
    std::string file;
    const char* key;  // nullptr: page 0 as the viewer opens
    Lines want;
  };
  const Case cases[] = {
      {"100 lines, page 0", NumberedFile(100), nullptr, NumberedPage(100, 0)},
      {"100 lines, page 1", NumberedFile(100), "1", NumberedPage(100, 1)},
      {"100 lines, page 2 (lines 72..96)", NumberedFile(100), "2", NumberedPage(100, 2)},
      {"100 lines, page 3 (lines 104..128) is blank", NumberedFile(100), "3", {}},
      {"100 lines, page 8 is blank", NumberedFile(100), "8", {}},
      {"288 lines, page 8 ends on line 288", NumberedFile(288), "8", NumberedPage(288, 8)},
      {"line feeds only: one long line", std::string(100 * 2, '\n'), nullptr, {}},
      {"line feeds only, page 1",
       [] {
         std::string s;
         for (int i = 1; i <= 100; ++i) s += "lf " + std::to_string(i) + "\n";
         return s;
       }(),
       "1",
       {}},
      {"a 100-character line shows 79, then the next line",
       seven_lines + long_line + "\r\nnext\r\nlast\r\n",
       nullptr,
       {long_line.substr(0, 79), "next", "last"}},
      {"Ctrl-Z in a line ends the text",
       seven_lines + "eight\r\nni\x1Ane\r\nten\r\n" + NumberedFile(60),
       nullptr,
       {"eight", "ni"}},
      {"Ctrl-Z: the pages after it are blank",
       seven_lines + "eight\r\nni\x1Ane\r\n" + NumberedFile(60),
       "1",
       {}},
      {"an empty file", "", nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteHelp(c.file);
    Visit(c.key ? Keys({c.key}) : "");
    Pixels shown = PageNow(1);
    EXPECT_TRUE(shown == HelpPage(c.want)) << "page 1 differs from the expected lines, legend and line";
    // A few of the picture's own numbers, read straight off the screen.
    auto frame = headless::Frame();
    EXPECT_EQ(played::Seen(frame, 0, 315), 15) << "the white line starts at x 0";
    EXPECT_EQ(played::Seen(frame, 639, 315), 15) << "and runs to x 639";
    EXPECT_EQ(played::Seen(frame, 320, 314), 7) << "grey above the line";
    EXPECT_EQ(played::Seen(frame, 320, 316), 7) << "and below it";
  }
}

TEST_F(HelpViewerTest, KeysTurnThePages) {
  WriteHelp(NumberedFile(288));
  struct Case {
    const char* what;
    std::string script;
    int want;
  };
  const Case cases[] = {
      {"opens on page 0", "", 0},
      {"0", Keys({"4", "0"}), 0},
      {"1", Keys({"1"}), 1},
      {"5", Keys({"5"}), 5},
      {"8", Keys({"8"}), 8},
      {"digits jump from anywhere", Keys({"7", "2", "6"}), 6},
      {"9 does nothing", Keys({"3", "9"}), 3},
      {"9 on page 0", Keys({"9"}), 0},
      {"the keypad's 5 with Num Lock is a 5", Keys({"NumLock+Keypad5"}), 5},
      // Shift with a grey key is that key here, as on the PC; only the
      // pointer takes it as the keypad digit of its direction.
      {"Shift+PgDn is PgDn", Keys({"Shift+PgDn"}), 1},
      {"Shift+PgUp is PgUp", Keys({"4", "Shift+PgUp"}), 3},
      {"Shift+Home is Home", Keys({"6", "Shift+Home"}), 0},
      {"Shift with the other grey keys does nothing",
       Keys({"2", "Shift+Up", "Shift+Down", "Shift+Left", "Shift+Right", "Shift+End"}), 2},
      {"the keypad's 3 with Shift is a 3, as on the PC", Keys({"Shift+Keypad3"}), 3},
      {"PgDn", Keys({"PgDn"}), 1},
      {"PgDn three times", Keys({"PgDn", "PgDn", "PgDn"}), 3},
      {"PgDn on page 8 stays", Keys({"8", "PgDn", "PgDn"}), 8},
      {"PgDn up to page 8 and no further",
       Keys({"PgDn", "PgDn", "PgDn", "PgDn", "PgDn", "PgDn", "PgDn", "PgDn", "PgDn"}), 8},
      {"PgUp", Keys({"4", "PgUp"}), 3},
      {"PgUp on page 0 stays", Keys({"PgUp", "PgUp"}), 0},
      {"PgUp, PgDn from page 0", Keys({"PgUp", "PgDn"}), 1},
      {"Home is the index", Keys({"6", "Home"}), 0},
      {"other keys do nothing", Keys({"2", "End", "Up", "Down", "F1", "Enter", "q", "Space", "Ins"}), 2},
      {"every visit starts at page 0", Keys({"5", "Esc"}) + kHelpClick, 0},
      {"and pages turn on the second visit", Keys({"5", "Esc"}) + kHelpClick + Keys({"PgDn"}), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Visit(c.script);
    EXPECT_EQ(ShownPage(288), c.want);
  }
}

// A key that leaves the page as it is neither re-reads the file nor redraws:
// while the viewer waits, the file is overwritten in place (as an editor
// that writes in place does) with line-feed-only text, which shows every
// page blank; then keys are pressed. The page keeps its old text unless a
// key changes the page.
TEST_F(HelpViewerTest, AKeyThatKeepsThePageDoesNotRedrawIt) {
  struct Case {
    const char* what;
    std::string before, after;  // the keys before and after the file is spoiled
    int want;
  };
  const Case cases[] = {
      {"the digit of the page shown", Keys({"3"}), Keys({"3"}), 3},
      {"9", Keys({"1"}), Keys({"9"}), 1},
      {"PgUp on page 0, Home and 0 on page 0", "", Keys({"PgUp", "Home", "0"}), 0},
      {"PgDn on page 8", Keys({"8"}), Keys({"PgDn", "8"}), 8},
      {"other keys", Keys({"2"}), Keys({"End", "Enter", "Up", "x"}), 2},
      {"a click", Keys({"2"}), "click 300 100\n", 2},
      // The file is read afresh for every page that changes.
      {"another page is read again", Keys({"3"}), Keys({"4"}), kBlank},
      {"and so is the page left and come back to", Keys({"3"}), Keys({"4", "3"}), kBlank},
  };
  const std::string line_feeds_only(288, '\n');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteHelp(NumberedFile(288));
    // The wait before the first input after c.before.
    const std::string head = PastTheWelcome(false) + kHelpClick + c.before;
    const int spoil_before_line = static_cast<int>(std::count(head.begin(), head.end(), '\n')) + 1;
    bool spoilt = false;
    headless::SetWaitObserver([&](const headless::WaitInfo& wait) {
      if (spoilt || wait.next_line != spoil_before_line) return;
      spoilt = true;
      std::ofstream(HelpPath(), std::ios::binary) << line_feeds_only;
    });
    Visit(c.before + c.after);
    headless::SetWaitObserver({});
    EXPECT_TRUE(spoilt);
    EXPECT_EQ(ShownPage(288), c.want);
  }
}

TEST_F(HelpViewerTest, MouseClicksDoNothingOnlyEscLeaves) {
  WriteHelp(NumberedFile(288));
  // EXIT to DOS, START Game, Help, a right click: all on the viewer's page.
  Visit(Keys({"2"}) + "click 580 165\nclick 580 107\nclick 59 283\nclick 300 200 right\n");
  EXPECT_EQ(ShownPage(288), 2);
  EXPECT_FALSE(mouse::driver::CursorShown()) << "the pointer is hidden while the viewer runs";
  EXPECT_EQ(PointerVisible, 0);

  // Esc leaves; a click made in the viewer is not acted on afterwards, and
  // the between-games loop goes on: EXIT to DOS then ends the run.
  EXPECT_EQ(Run(kHelpClick + "click 580 165\n" + Keys({"Esc"})), headless::kExitScriptEnded);
  EXPECT_EQ(gfx::VisualPage(), 0);
  EXPECT_EQ(Run(kHelpClick + "click 580 165\n" + Keys({"Esc"}) + "click 580 165\nkey q\n"), 0);
}

// Esc brings back page 0 exactly as it was left, the pointer shown again,
// and the game goes on drawing as if the viewer had never been opened.
TEST_F(HelpViewerTest, EscLeavesTheMainScreenAsItWas) {
  WriteHelp(NumberedFile(288));
  using played::Player;
  struct Case {
    const char* what;
    bool keyboard;
    Player before, after;  // the scripts before Help and after the visit
  };
  auto duel_turn = [](bool keyboard) {
    Player p(keyboard);
    p.Start().HideCode({1, 2, 3, 4}).Guess(1, {5, 6, 1, 2}).Place(2, {3, 3, 4, 4});
    return p;
  };
  Player between;  // a fresh run
  Player between_after;
  between_after.Start().HideCode({2, 2, 3, 3}).Guess(1, {1, 2, 3, 4});
  Player in_code;
  in_code.Start().Click(played::PaletteEntry(3)).Click(in_code.HiddenHole(1));
  Player in_code_after;
  in_code_after.Click(played::PaletteEntry(5))
      .Click(in_code.HiddenHole(2))
      .Click(played::PaletteEntry(6))
      .Click(in_code.HiddenHole(3))
      .Click(played::PaletteEntry(1))
      .Click(in_code.HiddenHole(4))
      .Ok()
      .Guess(1, {1, 2, 3, 4});
  Player turn_after;
  turn_after.Ok().Guess(3, {6, 5, 4, 3});
  const Case cases[] = {
      {"between games", false, between, between_after},
      {"during the hidden-code entry", false, in_code, in_code_after},
      {"during a turn, pegs on both boards", false, duel_turn(false), turn_after},
      {"during a turn, keyboard cursor", true, duel_turn(true), Player(true)},
  };
  const std::string visit = Keys({"3", "PgDn", "8", "Home", "Esc"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without Help: the pointer brought onto the Help button, no click.
    std::string to_help;
    if (c.keyboard) {
      Player walk = c.before;
      walk.Click(kHelp);
      to_help = walk.script().substr(0, walk.script().size() - std::string("key Enter\n").size());
    } else {
      to_help = c.before.script() + "move 59 283\n";
    }
    std::string help_clicked = c.keyboard ? "key Enter\n" : "click 59 283\n";

    ASSERT_EQ(Run(to_help, c.keyboard), headless::kExitScriptEnded);
    Pixels page0 = PageNow(0);
    auto frame = headless::Frame(true);

    ASSERT_EQ(Run(to_help + help_clicked + visit, c.keyboard), headless::kExitScriptEnded);
    EXPECT_EQ(gfx::VisualPage(), 0) << "page 0 shown";
    EXPECT_EQ(gfx::ActivePage(), 0) << "page 0 drawn on";
    EXPECT_EQ(PointerVisible, 1) << "pointer shown again";
    if (!c.keyboard) {
      EXPECT_TRUE(mouse::driver::CursorShown());
    }
    EXPECT_TRUE(PageNow(0) == page0) << "page 0 changed";
    EXPECT_TRUE(headless::Frame(true) == frame) << "the screen with its pointer changed";
    EXPECT_TRUE(PageNow(1) == Pixels(PageNow(1).size(), 0)) << "the viewer's page is cleared";

    if (c.keyboard) continue;  // the cursor walks differently from the Help button
    ASSERT_EQ(Run(to_help + c.after.script(), c.keyboard), headless::kExitScriptEnded);
    Pixels went_on = PageNow(0);
    ASSERT_EQ(Run(to_help + help_clicked + visit + c.after.script(), c.keyboard), headless::kExitScriptEnded);
    EXPECT_TRUE(PageNow(0) == went_on) << "the game draws differently after a visit";
  }
}

TEST_F(HelpViewerTest, AHelpFileThatCannotBeReadEndsTheRun) {
  auto link_to = [this](const char* target) { fs::create_symlink(target, HelpPath()); };
  struct Case {
    const char* what;
    std::function<void()> make;  // nullptr: no file at all
    int code;
  };
  const Case cases[] = {
      {"no CODEFERR.HLP: file not found", nullptr, 2},
      {"CODEFERR.HLP is a folder", [this] { fs::create_directory(HelpPath()); }, EISDIR},
      // Opens, then every read fails.
      {"a read error", [&] { link_to("/proc/self/mem"); }, EIO},
      // Neither may hold the game for ever: a pipe with no writer, a device without end.
      {"a pipe", [this] { ASSERT_EQ(mkfifo(HelpPath().c_str(), 0600), 0); }, EINVAL},
      {"a device", [&] { link_to("/dev/zero"); }, EINVAL},
      {"no read permission",
       [this] {
         WriteHelp(NumberedFile(40));
         fs::permissions(HelpPath(), fs::perms::none);
       },
       EACCES},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.code == EACCES && geteuid() == 0) continue;  // the superuser reads it anyway
    fs::remove_all(HelpPath());
    if (c.make) c.make();
    testing::internal::CaptureStderr();
    int code = Run(kHelpClick + Keys({"Esc"}) + "click 580 165\n");
    std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, c.code);
    EXPECT_NE(report.find("CODEFERR.HLP"), std::string::npos) << report;
    EXPECT_NE(report.find(dir_.string()), std::string::npos) << "names the folder: " << report;
    EXPECT_NE(report.find(std::strerror(c.code)), std::string::npos) << "says why: " << report;
    // The data folder is tried only when the current folder has no such
    // file, and the report names it only then.
    const std::string data = textfile::DataFolder();
    ASSERT_FALSE(data.empty());
    EXPECT_EQ(report.find(data) != std::string::npos, c.code == 2) << report;
    if (c.code == EIO) {
      EXPECT_NE(report.find(HelpPath() + ":\n"), std::string::npos)
          << "names the file that failed: " << report;
    }
  }
}

// Files no editor would write still page, each page from the file's start,
// and the game goes on after Esc.
TEST_F(HelpViewerTest, StrangeHelpFilesStillTurnEveryPage) {
  std::string every_byte;
  for (int i = 0; i < 4096; ++i) every_byte += static_cast<char>((i * 37) % 256 == 26 ? 'z' : (i * 37) % 256);
  std::string long_lines;
  for (int i = 1; i <= 40; ++i) long_lines += std::string(10000, static_cast<char>('A' + i % 26)) + "\r\n";
  Lines long_page0;
  for (int i = 8; i <= 32; ++i) long_page0.push_back(std::string(79, static_cast<char>('A' + i % 26)));
  struct Case {
    const char* what;
    std::string file;
    std::uintmax_t grow_to;  // bytes of zeros after the text, 0: none
    const Lines* page0;      // nullptr: not checked
  };
  const Case cases[] = {
      {"every byte value, no Ctrl-Z", every_byte, 0, nullptr},
      {"lines of 10,000 characters", long_lines, 0, &long_page0},
      {"1 MiB, the most read: 100 lines, then zeros with no line end", NumberedFile(100), 1u << 20, nullptr},
      // Past 1 MiB a file reads as ended (before, it was refused with EFBIG and the game ended).
      {"a sparse 4 GB file: 100 lines, then zeros", NumberedFile(100), 4ull << 30, nullptr},
      {"64 MiB with no line end", "", 64u << 20, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(HelpPath());
    WriteHelp(c.file);
    if (c.grow_to) fs::resize_file(HelpPath(), c.grow_to);
    // Each page past the text reads the zeros to their end: two are enough there.
    std::string pages =
        c.grow_to ? Keys({"3", "8"}) : Keys({"1", "2", "3", "4", "5", "6", "7", "8", "PgDn", "Home", "PgUp"});
    ASSERT_EQ(Run(kHelpClick + pages + Keys({"0"})), headless::kExitScriptEnded);
    if (c.page0) {
      EXPECT_TRUE(PageNow(1) == HelpPage(*c.page0)) << "page 0 shows the first 79 characters";
    }
    if (c.grow_to) {
      EXPECT_EQ(ShownPage(100), c.file.empty() ? kBlank : 0) << "the text before the zeros still reads";
    }
    EXPECT_EQ(Run(kHelpClick + pages + Keys({"Esc"}) + "click 580 165\nkey Enter\n"), 0);
  }
}

}  // namespace
