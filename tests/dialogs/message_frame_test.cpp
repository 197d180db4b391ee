// The frame around every kind of ShowMessage, called directly on the main
// screen: whatever the kind did, the pointer may travel over the whole screen
// again (x 0..634, y 0..349), it is shown, the caller's drawing colour is
// back and the area the box used is cleared.
#include <gtest/gtest.h>

#include "dialogs/message_box.h"
#include "flow/computer_turn.h"
#include "game/code_breaker.h"
#include "game/state.h"
#include "input/pointer.h"
#include "platform/backends/headless/headless.h"
#include "tests/dialogs/dialog_support.h"
#include "tests/support/game_fixture.h"
#include "tests/support/tones.h"

namespace {

using namespace dialogs_test;

class MessageFrameTest : public GameFixture {
 protected:
  // Start-up to the main screen with the script loaded, then a game's state
  // as the outcome kinds expect it: a code to reveal, a row, the boards.
  void Start(const std::string& script, bool keyboard = false) {
    ASSERT_TRUE(headless::LoadScript(script));
    if (keyboard)
      StartGame({"k"});
    else
      StartGame();
    SetUpDuelRow3();
    GameStarted = 1;
    // Something of the caller's: a pointer range short of the whole screen
    // (the script's clicks still fall inside it) and a colour.
    SetPointerXRange(0, 620);
    SetPointerYRange(10, 340);
    gfx::SetColor(3);
  }
};

struct FrameCase {
  int16_t kind;
  std::string script;  // the clicks that see the kind through
  Rect area;           // the area it clears
};

TEST_F(MessageFrameTest, EveryKindGivesThePointerTheWholeScreenBack) {
  const FrameCase cases[] = {
      {MessageSetupDialog, kOK, kInstructionArea},
      {MessageOptionsLocked, kDismiss, kMessageArea},
      {MessageEmptyHole, kDismiss, kMessageArea},
      {MessageScoreExplained, kDismiss, kMessageArea},
      {MessageNoScoreYet, kDismiss, kMessageArea},
      {MessageHideACode, kRandom + kOK, kInstructionArea},
      {MessageCodeRefused, kDismiss, kMessageArea},
      {MessagePlayerWon, kDismiss, kMessageArea},
      {MessageComputerWon, Click(560, 282), kMessageArea},             // YES
      {MessageComputerWon, Click(600, 282) + kDismiss, kMessageArea},  // NO, then "Click to Clear"
      {MessageGameStopped, kDismiss, kMessageArea},
      {MessageOutOfRows, kDismiss, kMessageArea},
      {MessageOutOfRowsAfterComputer, kDismiss, kMessageArea},
      {MessageFoundAfterComputer, kDismiss, kMessageArea},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " with " + c.script);
    Start(c.script);
    EXPECT_NO_THROW(ShowMessage(c.kind));
    EXPECT_EQ(headless::CommandsLeft(), 0) << "each click of the script was waited for";
    EXPECT_EQ(mouse::driver::MinX(), 0);
    EXPECT_EQ(mouse::driver::MaxX(), 634);
    EXPECT_EQ(mouse::driver::MinY(), 0);
    EXPECT_EQ(mouse::driver::MaxY(), 349);
    EXPECT_TRUE(mouse::driver::CursorShown());
    EXPECT_EQ(gfx::GetColor(), 3) << "the caller's drawing colour";
    EXPECT_EQ(CountNotShowing(CurrentPage(), c.area, kGrey), 0) << "the area is cleared";
    plat::FinishRun();
  }
}

TEST_F(MessageFrameTest, ComputerWonWithTheKeyboardCursorAlsoEndsWithTheWholeScreen) {
  for (const char* answer : {"key Enter\n", "key Right\nkey Right\nkey Enter\nkey Enter\n"}) {
    SCOPED_TRACE(answer);
    Start(answer, true);
    ShowMessage(MessageComputerWon);
    EXPECT_EQ(headless::CommandsLeft(), 0);
    EXPECT_EQ(PointerMinX, 0);
    EXPECT_EQ(PointerMaxX, 634);
    EXPECT_EQ(PointerMinY, 0);
    EXPECT_EQ(PointerMaxY, 349);
    EXPECT_TRUE(PointerVisible);
    plat::FinishRun();
  }
}

// A kind outside 1..13 plays, draws and waits for nothing, but the tail runs.
TEST_F(MessageFrameTest, AKindOutsideTheCatalogueOnlyRunsTheTail) {
  for (int16_t kind : {int16_t{0}, int16_t{14}, int16_t{-1}}) {
    SCOPED_TRACE(kind);
    Start("");
    // Something in the message area for the tail to clear.
    gfx::SetFillStyle(gfx::SolidFill, 4);
    gfx::Bar(530, 200, 630, 300);
    Screen before = CurrentPage();
    headless::ClearToneLog();
    EXPECT_NO_THROW(ShowMessage(kind)) << "no wait";
    EXPECT_TRUE(SoundedTones().empty());
    EXPECT_EQ(DifferencesOutside(before, CurrentPage(), kMessageArea), 0) << "nothing drawn";
    EXPECT_EQ(CountNotShowing(CurrentPage(), kMessageArea, kGrey), 0);
    EXPECT_EQ(mouse::driver::MaxX(), 634);
    EXPECT_EQ(mouse::driver::MaxY(), 349);
    EXPECT_TRUE(mouse::driver::CursorShown());
    EXPECT_EQ(gfx::GetColor(), 3);
    plat::FinishRun();
  }
}

TEST_F(MessageFrameTest, TakingDownAWaitNoticeThatWasNeverPutUpClearsTheArea) {
  Start("");
  gfx::SetFillStyle(gfx::SolidFill, 4);
  gfx::Bar(530, 200, 630, 300);
  Screen before = CurrentPage();
  headless::ClearToneLog();
  EXPECT_NO_THROW(ShowWaitNotice(2));
  EXPECT_TRUE(SoundedTones().empty());
  EXPECT_EQ(DifferencesOutside(before, CurrentPage(), kMessageArea), 0);
  EXPECT_EQ(CountNotShowing(CurrentPage(), kMessageArea, kGrey), 0);
  EXPECT_EQ(mouse::driver::MinX(), 0);
  EXPECT_EQ(mouse::driver::MaxX(), 634);
  EXPECT_EQ(mouse::driver::MinY(), 0);
  EXPECT_EQ(mouse::driver::MaxY(), 349);
  EXPECT_TRUE(mouse::driver::CursorShown());
  EXPECT_EQ(gfx::GetColor(), 3);
}

// The notice puts itself up with cue 4 and comes down without a click.
TEST_F(MessageFrameTest, TheWaitNoticeStandsWithoutWaiting) {
  Start("");
  headless::ClearToneLog();
  EXPECT_NO_THROW(ShowWaitNotice(1));
  auto tones = SoundedTones();
  ASSERT_EQ(tones.size(), 8u);
  EXPECT_EQ(tones[0].freq_hz, 220);
  EXPECT_EQ(tones[0].length_ms, 10);
  ExpectBox(CurrentPage(), {{523, 190, 637, 245}, 7, false, 14});
  EXPECT_TRUE(mouse::driver::CursorShown());
  EXPECT_EQ(gfx::GetColor(), 3);
  ShowWaitNotice(2);
  EXPECT_EQ(CountNotShowing(CurrentPage(), kMessageArea, kGrey), 0);
}

// While the computer builds its list behind the notice, the two largest
// settings get one white 6 x 6 square per colour of hole 1, from x 543 in
// steps of 10 on the line y 218..223; the others none.
TEST_F(MessageFrameTest, TheWaitNoticeShowsProgressOnlyForTheLongSearches) {
  struct Setting {
    int16_t holes, spacing, colours;
    int squares;
  };
  for (Setting s : {Setting{5, 29, 8, 8}, Setting{5, 29, 7, 7}, Setting{5, 29, 6, 0}, Setting{4, 33, 8, 0}}) {
    SCOPED_TRACE(std::to_string(s.holes) + " holes, " + std::to_string(s.colours) + " colours");
    Start("");
    HoleCount = s.holes, HoleSpacing = s.spacing, ColorCount = s.colours;
    ShowWaitNotice(1);
    Screen plain = CurrentPage();
    ConnectSearchProgress();
    int16_t count = 0;
    BuildCandidates(Code{{1, 2, 3, 4, 5}}, 0, count);
    CandidateSearchProgress = {};
    Screen with_squares = CurrentPage();
    int white_squares = 0;  // counted from the left: the first s.squares slots
    for (int c = 1; c <= s.squares + 1 && c <= 8; ++c) {
      int x = 543 + 10 * (c - 1);
      white_squares += CountNotShowing(with_squares, {x, 218, x + 5, 223}, 15) == 0;
    }
    EXPECT_EQ(white_squares, s.squares);
    EXPECT_EQ(DifferencesOutside(plain, with_squares, {543, 218, 618, 223}), 0) << "nothing else drawn";
    plat::FinishRun();
  }
}

}  // namespace
