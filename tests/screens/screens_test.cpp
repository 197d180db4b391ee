// The title screen, the welcome text and the closing screen, through whole
// runs of the headless backend.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/backends/headless/headless.h"
#include "platform/graphics/graph.h"
#include "tests/support/seeded.h"
#include "tests/support/start_keys.h"
#include "tests/support/tones.h"

namespace {

// A run ends with this code when its script runs out at a wait; the screen and the tone log can
// still be inspected.
constexpr int kEnded = headless::kExitScriptEnded;

// The title's tick is told from other tones by both its pitch and its length.
std::vector<headless::Tone> Ticks() {
  std::vector<headless::Tone> ticks;
  for (const auto& tone : SoundedTones())
    if (tone.freq_hz == 660 && tone.length_ms == 5) ticks.push_back(tone);
  return ticks;
}

// The title's upper box is filled with the cyan interleave pattern.
bool TitleShown() {
  int cyan = 0;
  // The pattern leaves gaps, so more than 10 cyan pixels out of the 40 sampled are enough.
  for (int x = 200; x < 240; ++x) cyan += gfx::PagePixels(0)[160 * gfx::kScreenWidth + x] == 3;
  return cyan > 10;
}

// The main screen's divider at x 117 is drawn once the title is over.
bool MainScreenShown() { return gfx::PagePixels(0)[200 * gfx::kScreenWidth + 117] == 15; }

// The columns 130 to 510 lie between the main screen's dividers at x 117 and 521, so those white
// lines are not counted as text.
int WhiteIn(int y1, int y2) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = 130; x <= 510; ++x) n += gfx::PagePixels(0)[y * gfx::kScreenWidth + x] == 15;
  return n;
}

// Rows count from 1. The loop has no body because its condition does the reading; the last line
// read is the one returned.
std::string Row(const std::string& screen, int row) {
  std::istringstream lines(screen);
  std::string line;
  for (int r = 1; r <= row && std::getline(lines, line); ++r) {
  }
  return line;
}

TEST(TitleScreen, WithoutInput199PegsTickEvery55Ms) {
  EXPECT_EQ(headless::RunScript("", Seeded(1)), kEnded);
  auto ticks = Ticks();
  ASSERT_EQ(ticks.size(), 199u);
  // Starts at 1 since each tick is compared with the one before it: 199 ticks give 198 gaps.
  for (std::size_t k = 1; k < ticks.size(); ++k)
    ASSERT_EQ(ticks[k].start_ms - ticks[k - 1].start_ms, 55) << k;
  EXPECT_TRUE(TitleShown());
}

TEST(TitleScreen, AKeyStopsTheScatteringAndASecondKeyLeaves) {
  EXPECT_EQ(headless::RunScript("wait 500\nkey a\n", Seeded(1)), kEnded);
  EXPECT_EQ(Ticks().size(), 10u) << "ticks at 0, 55, ..., 495; the key is seen after the tenth";
  EXPECT_TRUE(TitleShown()) << "the title waits for another key";

  // Each RunScript is a fresh run, so the whole script is given again with one more key.
  EXPECT_EQ(headless::RunScript("wait 500\nkey a\nkey b\n", Seeded(1)), kEnded);
  EXPECT_TRUE(MainScreenShown()) << "on to the welcome text";
}

TEST(TitleScreen, AnArrowKeyStopsTheScatteringAndLeavesAtOnce) {
  // Its second character is still waiting when the title asks again.
  EXPECT_EQ(headless::RunScript("wait 500\nkey Up\n", Seeded(1)), kEnded);
  // One arrow key does the work of two plain ones: its first character ends the scattering after
  // the tick at 495 ms, its second leaves the title.
  EXPECT_EQ(Ticks().size(), 10u);
  EXPECT_TRUE(MainScreenShown());
}

TEST(TitleScreen, ThePegsFallInTheSamePlacesWhateverTheSeed) {
  EXPECT_EQ(headless::RunScript("", Seeded(1)), kEnded);
  auto first = headless::Frame();
  EXPECT_EQ(headless::RunScript("", Seeded(2)), kEnded);
  EXPECT_EQ(headless::Frame(), first);
}

TEST(WelcomeScreen, MouseAndKeyboardFormsEndOnTheirOwnLines) {
  struct Case {
    bool keyboard;
    int last_y;  // "Click to get started, and good luck !"
  };
  for (Case c : {Case{false, 198}, Case{true, 278}}) {
    SCOPED_TRACE(c.keyboard ? "keyboard" : "mouse");
    // The two Enter keys get past the title; the script then ends with the welcome text still
    // waiting.
    EXPECT_EQ(headless::RunScript("wait 1\nkey Enter\nkey Enter\n", Seeded(1, c.keyboard)), kEnded);
    EXPECT_GT(WhiteIn(c.last_y - 3, c.last_y + 3), 50) << "the last line";
    // Looks 13 to 19 pixels below the last line, for the mouse form at y 211 to 217, to catch a
    // line too many.
    EXPECT_EQ(WhiteIn(c.last_y + 13, c.last_y + 19), 0) << "nothing below it";
    EXPECT_GT(WhiteIn(67, 73), 50) << "the title line at y 70";
  }
  // With the mouse, keys do nothing and a click goes on; with the keyboard the
  // arrows do nothing and Enter goes on.
  EXPECT_EQ(headless::RunScript("wait 1\nkey Enter\nkey Enter\nkey Enter\nkey x\n", Seeded(1)), kEnded);
  EXPECT_GT(WhiteIn(195, 201), 50) << "the mouse form still stands";
  EXPECT_EQ(headless::RunScript(PastTheWelcome(false), Seeded(1)), kEnded);
  // The same band as two checks earlier, so an empty result shows that the click removed the text.
  EXPECT_EQ(WhiteIn(195, 201), 0) << "cleared after the click";
  EXPECT_EQ(headless::RunScript("wait 1\nkey Enter\nkey Enter\nkey Up\nkey Left\n", Seeded(1, true)), kEnded);
  EXPECT_GT(WhiteIn(275, 281), 50) << "the keyboard form still stands";
}

TEST(ClosingScreen, ThanksOnTheTextScreenUntilAKeyOrAClick) {
  for (bool keyboard : {false, true}) {
    SCOPED_TRACE(keyboard ? "keyboard" : "mouse");
    std::string to_exit = PastTheWelcome(keyboard);
    if (keyboard) {
      // The software cursor starts on START Game at y 110 and a Down moves it 9 pixels: six reach
      // y 164, next to the 165 that the mouse clicks.
      for (int i = 0; i < 6; ++i) to_exit += "key Down\n";
      to_exit += "key Enter\n";
    } else {
      to_exit += "click 580 165\n";
    }
    // With no further input the run must still be waiting on the closing screen, so its text can
    // be read.
    EXPECT_EQ(headless::RunScript(to_exit, Seeded(1, keyboard)), kEnded);
    std::string screen = headless::TextScreen();
    EXPECT_EQ(Row(screen, 3), std::string(22, ' ') + "Thank you for playing Codeferret!");
    EXPECT_EQ(Row(screen, 23), std::string(28, ' ') + "\"Click\" to exit");
    // One more key lets the program finish by itself, which gives exit code 0 instead of kEnded.
    EXPECT_EQ(headless::RunScript(to_exit + "key Esc\n", Seeded(1, keyboard)), 0);
    EXPECT_EQ(Row(headless::TextScreen(), 3), "") << "cleared on the way out";
  }
  EXPECT_EQ(headless::RunScript(PastTheWelcome(false) + "click 580 165\nclick 10 10 right\n", Seeded(1)), 0)
      << "a mouse button ends it too";
}

}  // namespace
