// Whole games through the headless backend, one for each way a game can end,
// with the tallies panel read back after each.
#include <gtest/gtest.h>

#include "game/state.h"
#include "platform/devices/mouse_driver.h"
#include "tests/support/played_game.h"

namespace {

using namespace played;

constexpr int kEnded = headless::kExitScriptEnded;  // the run stopped at a wait, screen intact
constexpr uint32_t kSeed = 7;

// Row 11 of the player's board, and the grey No Pegs that hide the code there.
Pegs HiddenRowSeen(int ox) { return RowSeen(ox, 11, 4); }
const Pegs kStillHidden{9, 9, 9, 9};

// Nothing but background across the board area, where the boards stood.
bool BoardAreaWiped() {
  auto frame = headless::Frame();
  for (int y : {40, 150, 300})
    for (int x = 118; x <= 520; ++x)
      if (Seen(frame, x, y) != 7) return false;
  return true;
}

bool ComputerPegIn(int row) { return RowSeen(320, row, 4)[0] != 0; }

bool PointerOn(Point p) { return mouse::driver::X() == p.x && mouse::driver::Y() == p.y; }

TEST(WholeGame, SoloWinIsPlayerWonThenAStoppedGameIsGameStoppedAndLeavesTheTallies) {
  Code code = ComputerCodeOf(kSeed);
  Player p;
  p.Setup({kSolo}).Start();
  ASSERT_EQ(Play(p, kSeed), kEnded);
  auto frame = headless::Frame();
  EXPECT_EQ(Seen(frame, 220, 100), 6) << "the Solo board's rim at x 220";
  EXPECT_EQ(Seen(frame, 414, 100), 6);
  for (int x : {130, 219, 415, 515}) EXPECT_EQ(Seen(frame, x, 100), 7) << "no other board, x " << x;
  EXPECT_EQ(CodeHelpCount, 0) << "no hidden-code entry in Solo";
  EXPECT_EQ(HiddenRowSeen(220), kStillHidden);

  p.NoPegRow(1).Guess(2, PegsOf(code, 4));
  ASSERT_EQ(Play(p, kSeed), kEnded);
  EXPECT_EQ(MessageBoxShown(), kPlayerWonBox);
  EXPECT_TRUE(MessageLine(217, "You have won in"));
  EXPECT_TRUE(MessageLine(227, "2 turns."));
  EXPECT_EQ(LastTones(12), Repeat(220, 8) + Repeat(620, 4)) << "cue 4, then the code's pegs";
  EXPECT_EQ(HiddenRowSeen(220), PegsOf(code, 4)) << "revealed";
  EXPECT_EQ(TalliesShown(), "Games / Won Lost / 1 0");

  p.Click({300, 200}).PointerAt(kPointerOnStart);  // any click dismisses
  ASSERT_EQ(Play(p, kSeed), kEnded);
  EXPECT_EQ(MessageBoxShown(), kNoBox);
  EXPECT_TRUE(BoardAreaWiped());
  EXPECT_TRUE(PointerOn(kPointerOnStart));
  EXPECT_EQ(TalliesShown(), "Games / Won Lost / 1 0");

  p.Start().NoPegRow(1).Click(kStop);
  ASSERT_EQ(Play(p, kSeed), kEnded);
  EXPECT_EQ(MessageBoxShown(), kGameStoppedBox);
  EXPECT_TRUE(MessageLine(202, "Game is stopped."));
  EXPECT_EQ(HiddenRowSeen(220), PegsOf(ComputerCode, 4)) << "the second game's code";
  EXPECT_EQ(TalliesShown(), "Games / Won Lost / 1 0");

  p.Click({300, 200});
  ASSERT_EQ(Play(p, kSeed), kEnded);
  EXPECT_TRUE(BoardAreaWiped());
  EXPECT_TRUE(PointerOn(kPointerOnStart));
  EXPECT_EQ(TalliesShown(), "Games / Won Lost / 1 0");
  EXPECT_EQ(LeftTally, 1);
  EXPECT_EQ(RightTally, 0);
}

// Solo has nobody to lose to, yet running out of rows counts under "Lost".
TEST(WholeGame, SoloOutOfRowsIsOutOfRowsAndCountsALost) {
  Player p;
  p.Setup({kSolo}).Start();
  for (int row = 1; row <= 10; ++row) p.NoPegRow(row);
  ASSERT_EQ(Play(p, kSeed), kEnded);
  EXPECT_EQ(MessageBoxShown(), kOutOfRowsBox);
  EXPECT_TRUE(MessageLine(217, "No cigar in 10"));
  EXPECT_EQ(HiddenRowSeen(220), PegsOf(ComputerCode, 4));
  EXPECT_EQ(TalliesShown(), "Games / Won Lost / 0 1");

  p.Click({300, 200});
  ASSERT_EQ(Play(p, kSeed), kEnded);
  EXPECT_TRUE(BoardAreaWiped());
  EXPECT_EQ(TalliesShown(), "Games / Won Lost / 0 1");
  EXPECT_EQ(LeftTally, 0);
  EXPECT_EQ(RightTally, 1);
}

// The computer rarely needs more than nine rows, but every press of Random
// draws five more random numbers before its next pick. With 5 holes, 8
// colours, seed 11 and the code 1 1 2 2 3, pressing Random this often before
// each row's O K (the row then made of No Pegs) steers its picks away from
// the code for all ten rows.
TEST(WholeGame, DuelOutOfRowsIsOutOfRowsAfterTheComputersTenthGuess) {
  const Pegs code{1, 1, 2, 2, 3};
  const int presses[10] = {3, 4, 1, 2, 1, 2, 0, 3, 1, 0};
  Player p;
  p.Setup({kBar5, kBar8}).Start().HideCode(code);
  for (int row = 1; row <= 10; ++row) {
    for (int i = 0; i < presses[row - 1]; ++i) p.Click(kRandom);
    p.NoPegRow(row);
  }
  ASSERT_EQ(Play(p, 11), kEnded);
  EXPECT_EQ(MessageBoxShown(), kOutOfRowsBox);
  EXPECT_TRUE(MessageLine(217, "No cigar in 10"));
  Pegs tenth = RowSeen(320, 10, 5);
  for (int peg : tenth) EXPECT_TRUE(peg >= 1 && peg <= 8) << "the computer's tenth guess is on its board";
  EXPECT_NE(tenth, code);
  EXPECT_LT(ScoreSeen(320, 10), 50);
  EXPECT_EQ(RowSeen(122, 11, 5), PegsOf(ComputerCode, 5)) << "revealed";
  EXPECT_EQ(Cue4Count(), 2) << "the wait notice, then MessageOutOfRows and nothing between";
  EXPECT_EQ(TalliesShown(), "Games Won / YOU   PC / 0 1");

  p.Click({300, 200});
  ASSERT_EQ(Play(p, 11), kEnded);
  EXPECT_TRUE(BoardAreaWiped());
  EXPECT_EQ(TalliesShown(), "Games Won / YOU   PC / 0 1");
}

// The computer's first guess is hidden as the player's code, so it wins in row 1.
class ComputerWinsFirst : public testing::Test {
 protected:
  void SetUp() override {
    code_ = ComputerCodeOf(kSeed);
    p_.Start().HideCode(PegsOf(FirstComputerGuessOf(kSeed), 4)).NoPegRow(1);
  }
  Code code_;
  Player p_;
};

TEST_F(ComputerWinsFirst, ComputerWonCreditsThePcAndAsksWithTheCodeStillHidden) {
  ASSERT_EQ(Play(p_, kSeed), kEnded);
  EXPECT_EQ(MessageBoxShown(), kComputerWonBox);
  EXPECT_TRUE(MessageLine(212, "PC has won in 1"));
  EXPECT_TRUE(MessageLine(282, "YES     NO "));
  EXPECT_EQ(LastTones(8), Repeat(220, 8));
  EXPECT_EQ(HiddenRowSeen(122), kStillHidden);
  EXPECT_EQ(TalliesShown(), "Games Won / YOU   PC / 0 1");
  EXPECT_TRUE(PointerOn(kPointerOnYesNo));
}

TEST_F(ComputerWinsFirst, YesGoesOnAloneAndFindingTheCodeIsFoundAfterComputer) {
  p_.Click({560, 282});
  ASSERT_EQ(Play(p_, kSeed), kEnded);
  EXPECT_EQ(MessageBoxShown(), kNoBox);
  EXPECT_EQ(HiddenRowSeen(122), kStillHidden) << "the boards stay as they were";
  EXPECT_TRUE(ComputerPegIn(1));
  EXPECT_EQ(CurrentRow, 2);
  EXPECT_TRUE(PointerOn(kPointerOnOk));
  EXPECT_EQ(mouse::driver::MinY(), 0) << "the pointer has the whole screen again";
  EXPECT_EQ(mouse::driver::MaxY(), 349);

  p_.NoPegRow(2);
  ASSERT_EQ(Play(p_, kSeed), kEnded);
  EXPECT_EQ(CurrentRow, 3);
  EXPECT_FALSE(ComputerPegIn(2)) << "the computer guesses no more";
  EXPECT_EQ(LastTones(3), (std::vector<int>{660, 620, 660}))
      << "the last No Peg placed, O K, and nothing after";

  p_.Guess(3, PegsOf(code_, 4));
  ASSERT_EQ(Play(p_, kSeed), kEnded);
  EXPECT_EQ(MessageBoxShown(), kFoundAfterComputerBox);
  EXPECT_TRUE(MessageLine(202, "Finally guessed"));
  EXPECT_EQ(HiddenRowSeen(122), PegsOf(code_, 4));
  EXPECT_EQ(TalliesShown(), "Games Won / YOU   PC / 0 1");

  p_.Click({300, 200});
  ASSERT_EQ(Play(p_, kSeed), kEnded);
  EXPECT_TRUE(BoardAreaWiped());
  EXPECT_TRUE(PointerOn(kPointerOnStart));
  EXPECT_EQ(TalliesShown(), "Games Won / YOU   PC / 0 1");
}

TEST_F(ComputerWinsFirst, YesAndRowsRunningOutIsOutOfRowsAfterComputer) {
  p_.Click({560, 282});
  for (int row = 2; row <= 10; ++row) p_.CopyRow(1);
  ASSERT_EQ(Play(p_, kSeed), kEnded);
  EXPECT_EQ(MessageBoxShown(), kOutOfRowsAfterComputerBox);
  EXPECT_TRUE(MessageLine(202, "No more turns"));
  EXPECT_EQ(HiddenRowSeen(122), PegsOf(code_, 4));
  for (int row = 2; row <= 10; ++row) EXPECT_FALSE(ComputerPegIn(row)) << row;
  EXPECT_EQ(Cue4Count(), 3) << "the wait notice, MessageComputerWon, MessageOutOfRowsAfterComputer";
  EXPECT_EQ(TalliesShown(), "Games Won / YOU   PC / 0 1");

  p_.Click({300, 200});
  ASSERT_EQ(Play(p_, kSeed), kEnded);
  EXPECT_TRUE(BoardAreaWiped());
  EXPECT_EQ(TalliesShown(), "Games Won / YOU   PC / 0 1");
}

// NO ends the game; then the first Solo game lays the panel out afresh.
TEST_F(ComputerWinsFirst, NoEndsTheGameAndSoloThenStartsTheTalliesAgain) {
  p_.Click({600, 282});
  ASSERT_EQ(Play(p_, kSeed), kEnded);
  EXPECT_EQ(MessageBoxShown(), kClickToClearBox);
  EXPECT_TRUE(MessageLine(202, "Click to Clear"));
  EXPECT_EQ(HiddenRowSeen(122), PegsOf(code_, 4));
  EXPECT_EQ(TalliesShown(), "Games Won / YOU   PC / 0 1");

  p_.Click({300, 200});
  ASSERT_EQ(Play(p_, kSeed), kEnded);
  EXPECT_EQ(MessageBoxShown(), kNoBox);
  EXPECT_TRUE(BoardAreaWiped());
  EXPECT_TRUE(PointerOn(kPointerOnStart));
  EXPECT_EQ(Cue4Count(), 2) << "the wait notice and MessageComputerWon: nothing else followed";
  EXPECT_EQ(TalliesShown(), "Games Won / YOU   PC / 0 1");

  p_.Setup({kSolo});
  ASSERT_EQ(Play(p_, kSeed), kEnded);
  EXPECT_EQ(TalliesShown(), "Games Won / YOU   PC / 0 1") << "the panel follows at the next START";
  p_.Start();
  ASSERT_EQ(Play(p_, kSeed), kEnded);
  EXPECT_EQ(TalliesShown(), "Games / Won Lost / 0 0");
  EXPECT_EQ(RightTally, 0);
}

// The click's x decides: up to 580 YES, from 581 NO. The mouse is held to
// the line (x 531..629), so a click far off to the left still says YES.
struct MouseAnswer {
  Point click;
  bool yes;
};
void PrintTo(const MouseAnswer& a, std::ostream* os) {
  *os << "(" << a.click.x << "," << a.click.y << ") " << (a.yes ? "YES" : "NO");
}
class MouseAnswerTable : public ComputerWinsFirst, public testing::WithParamInterface<MouseAnswer> {};

TEST_P(MouseAnswerTable, TheClicksXAnswersTheQuestion) {
  p_.Click(GetParam().click);
  ASSERT_EQ(Play(p_, kSeed), kEnded);
  EXPECT_EQ(MessageBoxShown(), GetParam().yes ? kNoBox : kClickToClearBox);
  EXPECT_EQ(GameUndecided, GetParam().yes ? 0 : 1);
  EXPECT_EQ(mouse::driver::MinX(), 0) << "the pointer has the whole screen again";
  EXPECT_EQ(mouse::driver::MaxX(), 634);
}

INSTANTIATE_TEST_SUITE_P(YesNoLine, MouseAnswerTable,
                         testing::Values(MouseAnswer{{580, 282}, true}, MouseAnswer{{581, 282}, false},
                                         MouseAnswer{{531, 290}, true}, MouseAnswer{{629, 274}, false},
                                         MouseAnswer{{300, 200}, true}, MouseAnswer{{639, 349}, false}));

// START Game during a turn: no message, no reveal, the boards and tallies as
// they were; only the next START begins a game.
TEST(WholeGame, StartDuringATurnEndsTheGameSilently) {
  Player p;
  p.Start().HideCode({1, 2, 3, 4}).NoPegRow(1).Place(2, {1, 1, 9, 9});
  ASSERT_EQ(Play(p, kSeed), kEnded);
  auto before = headless::Frame();
  int tones_before = static_cast<int>(SoundedTones().size());

  p.Click(kStart);
  ASSERT_EQ(Play(p, kSeed), kEnded);
  EXPECT_TRUE(headless::Frame() == before) << "not a pixel changed";
  EXPECT_EQ(static_cast<int>(SoundedTones().size()), tones_before + 1) << "only the hit test's beep";
  EXPECT_EQ(GameStarted, 0) << "between games";
  EXPECT_EQ(TalliesShown(), "Games Won / YOU   PC / 0 0");

  p.Click(kOk).Click(kStop);  // between games these only beep
  ASSERT_EQ(Play(p, kSeed), kEnded);
  EXPECT_TRUE(headless::Frame() == before);

  p.Click(kStart);
  ASSERT_EQ(Play(p, kSeed), kEnded);
  EXPECT_EQ(Seen(150, 278), 1) << "the hidden-code entry's blue box: a new Duel game";
  EXPECT_EQ(GameStarted, 1);
  EXPECT_EQ(TalliesShown(), "Games Won / YOU   PC / 0 0");
}

// EXIT to DOS while the code is being hidden: the set-up still draws the
// player's board and hides the computer's code, then the program ends.
TEST(WholeGame, ExitDuringTheHiddenCodeEntryFinishesTheSetUpAndEnds) {
  Code code = ComputerCodeOf(kSeed);
  Player p;
  p.Start().Click(PaletteEntry(3)).Click(p.HiddenHole(1)).Click(kExit);
  EXPECT_EQ(Play(p, kSeed), 0);
  EXPECT_EQ(LastTones(5), Repeat(660, 1) + Repeat(620, 4))
      << "EXIT's beep, then the four grey pegs of row 11";
  EXPECT_EQ(PegsOf(ComputerCode, 4), PegsOf(code, 4));
  EXPECT_EQ(PlayerBoardOrigin.x, 122);
  EXPECT_EQ(CurrentRow, 1);
  EXPECT_EQ(GuessHistory[1][1], 0) << "no turn was played";
  EXPECT_EQ(LeftTally + RightTally, 0);
}

// Before the first game the player's board origin is (0,0), so the title
// strip holds a "row" that beeps; after a Solo game the rows sit at x 230..
TEST(WholeGame, BeforeTheFirstGameTheTitleStripBeepsAsARow) {
  ASSERT_EQ(Play(Player(), kSeed), kEnded);
  auto frame = headless::Frame();
  std::size_t tones = SoundedTones().size();
  Player p;
  p.Click({50, 10});
  ASSERT_EQ(Play(p, kSeed), kEnded);
  EXPECT_EQ(SoundedTones().size(), tones + 1);
  EXPECT_EQ(LastTones(1), Repeat(660, 1));
  EXPECT_TRUE(headless::Frame() == frame) << "a row between games does nothing else";

  Player after;
  after.Setup({kSolo}).Start().Click(kStop).Click({300, 200});
  ASSERT_EQ(Play(after, kSeed), kEnded);
  frame = headless::Frame();
  tones = SoundedTones().size();
  after.Click({50, 10});
  ASSERT_EQ(Play(after, kSeed), kEnded);
  EXPECT_EQ(SoundedTones().size(), tones) << "silent";
  EXPECT_TRUE(headless::Frame() == frame);
}

}  // namespace
