// Duel games played wholly with the keyboard: the software cursor walked by
// the cursor and digit keys, Enter for every click, from START Game through
// the hidden code to an ending, the YES / NO question of MessageComputerWon included.
#include <gtest/gtest.h>

#include "game/state.h"
#include "input/pointer.h"
#include "tests/support/played_game.h"

namespace {

using namespace played;

constexpr int kEnded = headless::kExitScriptEnded;
constexpr uint32_t kSeed = 7;

// The player hides the computer's first guess, so the computer wins in row 1
// and MessageComputerWon puts the cursor on its YES / NO line.
class KeyboardDuel : public testing::Test {
 protected:
  void SetUp() override {
    code_ = ComputerCodeOf(kSeed);
    p_.Start().HideCode(PegsOf(FirstComputerGuessOf(kSeed), 4)).NoPegRow(1).PointerAt(kPointerOnYesNo);
  }
  static bool CursorAt(Point p) { return PointerX == p.x && PointerY == p.y; }

  Code code_;
  Player p_{/*keyboard=*/true};
};

TEST_F(KeyboardDuel, TheComputerWinsAndComputerWonHoldsTheCursorOnItsLine) {
  ASSERT_EQ(Play(p_, kSeed), kEnded);
  EXPECT_EQ(MessageBoxShown(), kComputerWonBox);
  EXPECT_TRUE(CursorAt(kPointerOnYesNo));
  EXPECT_EQ(PointerVisible, 1);
  EXPECT_EQ(TalliesShown(), "Games Won / YOU   PC / 0 1");
}

TEST_F(KeyboardDuel, YesThenFindingTheCodeIsFoundAfterComputer) {
  p_.Key("Enter").PointerAt(kPointerOnOk);  // not moved: YES
  ASSERT_EQ(Play(p_, kSeed), kEnded);
  EXPECT_EQ(MessageBoxShown(), kNoBox);
  EXPECT_EQ(GameUndecided, 0);
  EXPECT_TRUE(CursorAt(kPointerOnOk));

  p_.Guess(2, PegsOf(code_, 4));
  ASSERT_EQ(Play(p_, kSeed), kEnded);
  EXPECT_EQ(MessageBoxShown(), kFoundAfterComputerBox);
  EXPECT_EQ(TalliesShown(), "Games Won / YOU   PC / 0 1");

  p_.Key("Enter");
  ASSERT_EQ(Play(p_, kSeed), kEnded);
  EXPECT_EQ(MessageBoxShown(), kNoBox);
  EXPECT_TRUE(CursorAt(kPointerOnStart));
  EXPECT_EQ(TalliesShown(), "Games Won / YOU   PC / 0 1");
  EXPECT_EQ(LeftTally, 0);
  EXPECT_EQ(RightTally, 1);
}

TEST_F(KeyboardDuel, NoRevealsAndEndsTheGame) {
  p_.Key("Right").Key("Enter");
  ASSERT_EQ(Play(p_, kSeed), kEnded);
  EXPECT_EQ(MessageBoxShown(), kClickToClearBox);
  EXPECT_EQ(RowSeen(122, 11, 4), PegsOf(code_, 4));

  p_.Key("Enter");
  ASSERT_EQ(Play(p_, kSeed), kEnded);
  EXPECT_EQ(MessageBoxShown(), kNoBox);
  EXPECT_TRUE(CursorAt(kPointerOnStart));
  EXPECT_EQ(GameStarted, 0);
  EXPECT_EQ(TalliesShown(), "Games Won / YOU   PC / 0 1");

  // The cursor has the whole screen again: down to EXIT to DOS and out.
  p_.PointerAt(kPointerOnStart).Click(kExit).Key("q");  // the key ends the closing screen
  EXPECT_EQ(Play(p_, kSeed), 0);
}

// On the YES / NO line the cursor keeps to x 531..629, y 274..290: a step
// past the low end stops on it, one past the high end lands 8 (x) or 4 (y)
// inside it. Enter at x <= 580 answers YES, from 581 NO.
struct Answer {
  std::vector<std::string> keys;
  Point cursor;
  bool yes;
};
void PrintTo(const Answer& a, std::ostream* os) {
  *os << "keys";
  for (const std::string& k : a.keys) *os << " " << k;
  *os << " -> (" << a.cursor.x << "," << a.cursor.y << ") " << (a.yes ? "YES" : "NO");
}
class KeyboardAnswer : public KeyboardDuel, public testing::WithParamInterface<Answer> {};

TEST_P(KeyboardAnswer, TheCursorStaysOnTheLineAndItsXDecides) {
  const Answer& a = GetParam();
  for (const std::string& k : a.keys) p_.Key(k);
  ASSERT_EQ(Play(p_, kSeed), kEnded);
  EXPECT_EQ(PointerX, a.cursor.x);
  EXPECT_EQ(PointerY, a.cursor.y);

  p_.Key("Enter");
  ASSERT_EQ(Play(p_, kSeed), kEnded);
  if (a.yes) {
    EXPECT_EQ(MessageBoxShown(), kNoBox);
    EXPECT_EQ(GameUndecided, 0);
    EXPECT_EQ(CurrentRow, 2);
  } else {
    EXPECT_EQ(MessageBoxShown(), kClickToClearBox);
    EXPECT_EQ(GameOver, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(YesNoLine, KeyboardAnswer,
                         testing::Values(Answer{{}, {580, 282}, true},  // not moved
                                         Answer{{"Right"}, {595, 282}, false},
                                         Answer{{"Right", "Left"}, {580, 282}, true},
                                         Answer{{"Right", "Right", "Right"}, {625, 282}, false},
                                         Answer{{"Right", "Right", "Right", "Right"}, {621, 282}, false},
                                         Answer{{"Left", "Left", "Left", "Left"}, {531, 282}, true},
                                         Answer{{"6"}, {621, 282}, false}, Answer{{"4"}, {531, 282}, true},
                                         Answer{{"Up"}, {580, 274}, true}, Answer{{"Down"}, {580, 286}, true},
                                         Answer{{"8"}, {580, 274}, true}, Answer{{"2"}, {580, 286}, true},
                                         Answer{{"PgDn"}, {595, 286}, false},
                                         Answer{{"Home"}, {565, 274}, true},
                                         Answer{{"Esc", "q"}, {580, 282}, true}));

}  // namespace
