// The Setup dialog between games: clicks on the setup bar choose by x, every
// other click but O K is ignored, O K and the bar sound a double click, and
// O K leaves the instruction area cleared with the pointer on START Game.
#include <gtest/gtest.h>

#include "game/state.h"
#include "tests/dialogs/dialog_support.h"
#include "tests/support/tones.h"

namespace {

using namespace dialogs_test;

const BoxSpec kSetupBox{{142, 83, 302, 283}, 0, false, 15};

// The setup bar's buttons, drawn at y 326: a pressed one (the choice) has
// black at its top left, a raised one dark grey.
struct BarButton {
  const char* label;
  int x;
};
constexpr BarButton kBar[] = {{"4", 65},  {"5", 97},     {"6", 266},   {"7", 299},
                              {"8", 332}, {"Solo", 531}, {"Duel", 584}};

std::string Pressed(const Screen& page) {
  std::string pressed;
  for (const BarButton& b : kBar)
    if (Shows(page, b.x, 326, 6)) pressed += std::string(pressed.empty() ? "" : " ") + b.label;
  return pressed;
}

struct BarCase {
  const char* name;
  std::string clicks;
  int holes, spacing, colours;
  bool solo;
  const char* pressed;
};

TEST(SetupDialogTest, TheBarChoosesByTheBandUnderThePointer) {
  const BarCase cases[] = {
      {"nothing clicked", "", 4, 33, 6, false, "4 6 Duel"},
      {"5, 8, Solo", Click(110, 339) + Click(345, 339) + Click(560, 339), 5, 29, 8, true, "5 8 Solo"},
      {"x 96, between 4 and 5, is 4", Click(110, 339) + Click(96, 339), 4, 33, 6, false, "4 6 Duel"},
      {"x 330, between 7 and 8, is 7", Click(330, 339), 4, 33, 7, false, "4 7 Duel"},
      {"x 583, between Solo and Duel, is Solo", Click(583, 339), 4, 33, 6, true, "4 6 Solo"},
      {"x 633, Duel's last column", Click(560, 339) + Click(633, 339), 4, 33, 6, false, "4 6 Duel"},
      {"the label Holes: does nothing", Click(110, 339) + Click(34, 339), 5, 29, 6, false, "5 6 Duel"},
      {"between the groups does nothing", Click(345, 339) + Click(200, 339) + Click(450, 339), 4, 33, 8,
       false, "4 8 Duel"},
  };
  for (const BarCase& c : cases) {
    SCOPED_TRACE(c.name);
    Stop in_dialog = RunTo(kSetup + c.clicks, Seeded(1));
    ExpectBox(in_dialog.page, kSetupBox);
    EXPECT_EQ(Pressed(in_dialog.page), c.pressed) << "the bar follows each click at once";

    Stop after = RunTo(kSetup + c.clicks + kOK, Seeded(1));
    EXPECT_EQ(HoleCount, c.holes);
    EXPECT_EQ(HoleSpacing, c.spacing);
    EXPECT_EQ(ColorCount, c.colours);
    EXPECT_EQ(RaisedSolo, c.solo ? 0 : 1);
    EXPECT_EQ(RaisedDuel, c.solo ? 1 : 0);
    EXPECT_EQ(Pressed(after.page), c.pressed);
  }
}

// EXIT to DOS, START Game and Help do nothing while the dialog runs; the bar
// and O K sound 660 Hz twice for 10 ms, back to back, any other region once.
TEST(SetupDialogTest, OnlyOKEndsTheDialogAndItsClicksSoundTwice) {
  // The waits keep the clicks apart in time; the first outlasts the box's cue.
  const std::string clicks = kSetup + "wait 300\n" + Click(110, 339) + "wait 100\n" + kExit + "wait 100\n" +
                             kStart + "wait 100\n" + kHelp + "wait 100\n" + Click(34, 339);
  Stop still_open = RunTo(clicks, Seeded(1));
  ExpectBox(still_open.page, kSetupBox);
  EXPECT_EQ(GameStarted, 0);

  RunTo(clicks + "wait 100\n" + kOK, Seeded(1));
  std::vector<headless::Tone> tones = SoundedTones();
  // From the cue of the box (its last tone 540 Hz) on.
  auto cue_end =
      std::find_if(tones.begin(), tones.end(), [](const headless::Tone& t) { return t.freq_hz == 540; });
  ASSERT_NE(cue_end, tones.end());
  std::vector<headless::Tone> after_cue(cue_end + 1, tones.end());
  ASSERT_EQ(after_cue.size(), 7u) << "5: 2, EXIT: 1, START: 1, Help: 1, the label: 0, O K: 2";
  for (const headless::Tone& t : after_cue) {
    EXPECT_EQ(t.freq_hz, 660);
    EXPECT_EQ(t.length_ms, 10);
  }
  for (int second : {1, 6}) EXPECT_EQ(after_cue[second].start_ms, after_cue[second - 1].start_ms + 10);
  for (int single : {2, 3, 4, 5})
    EXPECT_GT(after_cue[single].start_ms, after_cue[single - 1].start_ms + 10) << "a click of its own";
}

// When a game ended by START Game left its boards on the screen, O K still
// leaves the instruction area wiped; the pointer rests on START Game.
TEST(SetupDialogTest, OKClearsTheInstructionAreaAndPutsThePointerOnStart) {
  const std::string game_left_standing = kStart + kRandom + kOK + kStart;
  Stop before = RunTo(game_left_standing, Seeded(1));
  Stop after = RunTo(game_left_standing + kSetup + kOK, Seeded(1));
  EXPECT_EQ(CountNotShowing(after.page, kInstructionArea, kGrey), 0);
  EXPECT_EQ(DifferencesOutside(before.page, after.page, kInstructionArea), 0)
      << "the rest of the boards stays, the player's board's left rim included";
  EXPECT_TRUE(Shows(after.page, 122, 100, 6)) << "the player's board is still there";
  EXPECT_EQ(after.mouse_x, 580);
  EXPECT_EQ(after.mouse_y, 107);
  EXPECT_TRUE(mouse::driver::CursorShown());
}

// Solo and then Duel again before O K leaves the mode as it was, so the next
// Duel game keeps the tallies; Solo alone starts them again from zero.
TEST(SetupDialogTest, ModeChangedAndChangedBackKeepsTheTallies) {
  const std::string to_row_one = kStart + PlaceHiddenCode({1, 1, 1, 1}) + kOK;
  RunTo(to_row_one, Seeded(1));
  std::vector<int> code{ComputerCode[1], ComputerCode[2], ComputerCode[3], ComputerCode[4]};
  const std::string player_won = to_row_one + PlaceGuess(1, code) + kOK + kDismiss;
  Stop won = RunTo(player_won, Seeded(1));
  ASSERT_EQ(LeftTally, 1) << "the player won game 1";

  Stop next = RunTo(player_won + kSetup + Click(560, 339) + Click(610, 339) + kOK + kStart, Seeded(1));
  EXPECT_EQ(LeftTally, 1);
  EXPECT_EQ(RaisedDuel, 0);
  EXPECT_EQ(DifferencesInside(won.page, next.page, {523, 19, 637, 79}), 0) << "the tallies panel as it was";

  RunTo(player_won + kSetup + Click(560, 339) + kOK + kStart, Seeded(1));
  EXPECT_EQ(LeftTally, 0) << "a game in the other mode starts the tallies again";
}

}  // namespace
