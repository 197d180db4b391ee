// Score in Duel: lines on the computer's board join each matched peg of its
// latest guess to the hidden-code peg it matched, thick and solid (3 px) for
// an exact match, thin and dotted for a colour match. They are drawn in
// exclusive-or mode before the explanation and again after it, which leaves
// every pixel as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "game/state.h"
#include "tests/dialogs/dialog_support.h"

namespace {

using namespace dialogs_test;

// Seed 1 with the codes placed by hand: the computer's first guess is
// 5 2 1 3 (the hidden code does not change the random draws).
constexpr uint32_t kSeed = 1;

// Hole centres on the computer's board at (320,33), four holes: x 350, 383,
// 416, 449; row 1 at y 50, the hidden-code row (without its 3 px drop) at 300.
int HoleX(int hole) { return 350 + 33 * (hole - 1); }
constexpr int kGuessY = 50, kCodeY = 300;

struct LinesCase {
  const char* name;
  std::vector<int> hidden_code;
  std::set<int> exact_holes;
  std::set<std::pair<int, int>> colour_matches;  // (guess hole, code hole)
};

const LinesCase kCases[] = {
    {"two exact, one colour match", {5, 2, 3, 4}, {1, 2}, {{4, 3}}},
    {"colour matches only, two of them crossing", {2, 5, 4, 1}, {}, {{1, 2}, {2, 1}, {3, 4}}},
    {"nothing matched: no lines", {6, 6, 4, 4}, {}, {}},
};

std::string RowTwo(const std::vector<int>& hidden_code) {
  return kStart + PlaceHiddenCode(hidden_code) + kOK + PlaceGuess(1, {1, 1, 1, 1}) + kOK;
}

// Every pixel that the lines changed, outside the message area, must be
// explained by one of the expected lines, exclusive-or'ed with the line's
// colour (6 for exact, 15 for colour matches); each exact line covers its
// 3 px wide band from guess to code completely; each colour line is thin
// (at most two pixels per row near it) and dotted (a part of its rows only).
void ExpectLines(const Screen& before, const Screen& during, const LinesCase& c) {
  auto near_dotted = [](int g, int k, int x, int y) {
    double t = double(y - kGuessY) / (kCodeY - kGuessY);
    double ideal = HoleX(g) + t * (HoleX(k) - HoleX(g));
    return y >= kGuessY - 1 && y <= kCodeY + 1 && std::abs(x - ideal) <= 1.5;
  };
  auto in_band = [](int hole, int x, int y) {
    return std::abs(x - HoleX(hole)) <= 1 && y >= kGuessY - 2 && y <= kCodeY + 2;
  };
  int unexplained = 0;
  for (int y = 0; y < gfx::kScreenHeight; ++y)
    for (int x = 0; x < gfx::kScreenWidth; ++x) {
      if (Inside(kMessageArea, x, y) || At(before, x, y) == At(during, x, y)) continue;
      int mask = At(before, x, y) ^ At(during, x, y);
      bool ok = false;
      for (int hole : c.exact_holes) ok |= mask == 6 && in_band(hole, x, y);
      for (auto [g, k] : c.colour_matches) ok |= mask == 15 && near_dotted(g, k, x, y);
      if (!ok && ++unexplained <= 5) ADD_FAILURE() << "unexplained change at (" << x << "," << y << ")";
    }
  EXPECT_EQ(unexplained, 0);

  for (int hole : c.exact_holes) {
    int gaps = 0;
    for (int y = kGuessY + 2; y <= kCodeY - 2; ++y)
      for (int x = HoleX(hole) - 1; x <= HoleX(hole) + 1; ++x) gaps += At(before, x, y) == At(during, x, y);
    EXPECT_EQ(gaps, 0) << "the exact match of hole " << hole
                       << " is a solid line 3 px wide going straight down";
  }
  for (auto [g, k] : c.colour_matches) {
    int rows_drawn = 0, rows = 0, widest = 0;
    for (int y = kGuessY + 2; y <= kCodeY - 2; ++y, ++rows) {
      int n = 0;
      for (int x = 0; x < gfx::kScreenWidth; ++x)
        n += near_dotted(g, k, x, y) && At(before, x, y) != At(during, x, y);
      rows_drawn += n > 0;
      widest = std::max(widest, n);
    }
    EXPECT_LE(widest, 2) << "the colour match " << g << "->" << k << " is a thin line";
    EXPECT_GT(rows_drawn, rows / 4) << "the colour match " << g << "->" << k << " is drawn";
    EXPECT_LT(rows_drawn, rows * 3 / 4) << "the colour match " << g << "->" << k << " is dotted";
  }
}

TEST(ScoreExplanationTest, LinesStandWithTheBoxAndLeaveNoTrace) {
  for (const LinesCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Stop before = RunTo(RowTwo(c.hidden_code), Seeded(kSeed));
    ASSERT_EQ(CurrentRow, 2);
    ASSERT_EQ((std::vector<int>{ComputerGuess[1], ComputerGuess[2], ComputerGuess[3], ComputerGuess[4]}),
              (std::vector<int>{5, 2, 1, 3}));

    Stop during = RunTo(RowTwo(c.hidden_code) + kScore, Seeded(kSeed));
    ExpectBox(during.page, {{523, 190, 637, 298}, 7, false, 15});
    ExpectLines(before.page, during.page, c);

    Stop after = RunTo(RowTwo(c.hidden_code) + kScore + kDismiss, Seeded(kSeed));
    EXPECT_EQ(DifferencesOutside(before.page, after.page, kMessageArea), 0)
        << "the second drawing of the lines restores every pixel";
    EXPECT_EQ(CountNotShowing(after.page, kMessageArea, kGrey), 0);
    EXPECT_EQ(after.mouse_x, 59) << "the pointer goes to O K";
    EXPECT_EQ(after.mouse_y, 195);
  }
}

// The explanation is given in full the first three times in a run, whatever
// the game or the mode, then as a single "Click to resume" line.
TEST(ScoreExplanationTest, TheFourthExplanationOfARunIsShort) {
  const BoxSpec long_box{{523, 190, 637, 298}, 7, false, 15};
  const BoxSpec short_box{{523, 190, 637, 218}, 2, false, 15};
  const std::string to_solo = kSetup + Click(560, 339) + kOK;
  const std::string to_duel = kSetup + Click(610, 339) + kOK;
  // Solo game 1 with two explanations, Solo game 2 with the third, then a
  // Duel game, where Score in row 2 gives the fourth.
  const std::string first = to_solo + kStart + kScore;
  const std::string third = first + kDismiss + kScore + kDismiss + kStart + kStart + kScore;
  const std::string fourth = third + kDismiss + kStart + to_duel + RowTwo({5, 2, 3, 4}) + kScore;

  ExpectBox(RunTo(first, Seeded(kSeed)).page, long_box);
  ExpectBox(RunTo(third, Seeded(kSeed)).page, long_box);
  EXPECT_EQ(ScoreHelpCount, 3);
  Stop short_one = RunTo(fourth, Seeded(kSeed));
  ExpectBox(short_one.page, short_box);
  EXPECT_EQ(CountNotShowing(short_one.page, {523, 219, 637, 324}, kGrey), 0) << "nothing below the short box";
  EXPECT_EQ(ScoreHelpCount, 4);

  Stop before = RunTo(third + kDismiss + kStart + to_duel + RowTwo({5, 2, 3, 4}), Seeded(kSeed));
  EXPECT_GT(DifferencesOutside(before.page, short_one.page, kMessageArea), 0) << "the lines stand with it";
}

}  // namespace
