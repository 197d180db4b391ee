// Whole runs of the program through the headless backend, as a player would
// play them.
#include <gtest/gtest.h>

#include "game/state.h"
#include "input/mouse.h"
#include "input/pointer.h"
#include "platform/backends/headless/headless.h"
#include "platform/graphics/graph.h"
#include "platform/graphics/text_screen.h"
#include "tests/support/start_keys.h"
#include "tests/support/tones.h"

namespace {

plat::RunSettings Keyboard() {
  plat::RunSettings settings;
  settings.args = {"k"};
  return settings;
}

TEST(ProgramTest, ExitToDosAsTheFirstClickEndsWithCode0) {
  EXPECT_EQ(headless::RunScript(PastTheWelcome(false) + "click 580 165\n" + PastTheClosingScreen(false),
                                plat::RunSettings{}),
            0);
  EXPECT_FALSE(gfx::GraphicsActive()) << "graphics closed on the way out";
  auto tones = SoundedTones();
  ASSERT_FALSE(tones.empty());
  EXPECT_EQ(tones.back().freq_hz, 660) << "the hit's beep";
}

TEST(ProgramTest, OtherRegionsOnlyBeepBetweenGames) {
  // START Game, Random, the palette, a board row: each beeps, nothing ends.
  const char* script =
      "click 580 110\n"
      "click 59 229\n"
      "click 30 60\n"
      "click 130 200\n"
      "click 300 5\n"
      "click 580 165\n";
  EXPECT_EQ(
      headless::RunScript(PastTheWelcome(false) + script + PastTheClosingScreen(false), plat::RunSettings{}),
      0);
  int beeps = 0;
  for (const auto& tone : SoundedTones())
    beeps += tone.freq_hz == 660 && tone.length_ms == 10;  // not the title's ticks
  EXPECT_EQ(beeps, 5) << "four hits and EXIT; the title strip is no region";
}

TEST(ProgramTest, TheKeyboardCursorWalksToExitAndEnterClicks) {
  // The cursor starts on START Game (580, 110); six steps down reach EXIT.
  std::string script;
  for (int i = 0; i < 6; ++i) script += "key Down\n";
  script += "key Enter\n";
  EXPECT_EQ(headless::RunScript(PastTheWelcome(true) + script + "key q\n", Keyboard()), 0);
}

TEST(ProgramTest, TheScriptRunningOutWhileTheProgramWaitsIsExit3) {
  EXPECT_EQ(headless::RunScript(PastTheWelcome(false) + "click 580 110\n", plat::RunSettings{}),
            headless::kExitScriptEnded);
}

TEST(ProgramTest, ThePointerStartsOnStartGame) {
  EXPECT_EQ(headless::RunScript(PastTheWelcome(false), plat::RunSettings{}), headless::kExitScriptEnded);
  EXPECT_EQ(mouse::driver::X(), 580);
  EXPECT_EQ(mouse::driver::Y(), 110);
  EXPECT_TRUE(mouse::driver::CursorShown());
}

}  // namespace
