#include "game/code_breaker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "flow/computer_turn.h"
#include "game/scoring.h"
#include "game/state.h"
#include "input/mouse.h"
#include "input/pointer.h"
#include "platform/graphics/graph.h"
#include "platform/run/program.h"

namespace {

// The list is built behind the wait notice, so the tests run with graphics
// up on the headless backend; the pointer goes through the mouse driver,
// which draws nothing on the page.
class CodeBreakerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::StartRun(plat::RunSettings{});
    int16_t driver = gfx::Detect, mode = 0;
    gfx::InitGraph(driver, mode, "");
    gfx::SetGraphMode(gfx::VGAMed);
    ASSERT_EQ(gfx::GraphResult(), gfx::grOk);
    ClearGameState();
    ClearInputState();
    MousePresent = 1;
  }
  void TearDown() override { plat::FinishRun(); }

  static void UseSetting(int16_t holes, int16_t colors) {
    HoleCount = holes;
    ColorCount = colors;
  }
};

int Power(int base, int exponent) {
  int result = 1;
  for (int k = 0; k < exponent; ++k) result *= base;
  return result;
}

bool ComesBefore(const Code& a, const Code& b) {
  for (int h = 1; h <= 5; ++h) {
    if (a[h] != b[h]) return a[h] < b[h];
  }
  return false;
}

// Every entry a legal code of the setting scoring `score`, strictly ascending.
void ExpectListHolds(const Code& guess, int16_t score) {
  for (int i = 1; i <= CandidateCount; ++i) {
    const Code& entry = CandidateList[i];
    for (int h = 1; h <= HoleCount; ++h)
      ASSERT_TRUE(entry[h] >= 1 && entry[h] <= ColorCount) << "entry " << i;
    if (HoleCount == 4) {
      ASSERT_EQ(entry[5], 1) << "entry " << i;
    }
    ASSERT_EQ(ScoreGuess(entry, guess), score) << "entry " << i;
    if (i > 1) {
      ASSERT_TRUE(ComesBefore(CandidateList[i - 1], entry)) << "entry " << i;
    }
  }
}

struct Setting {
  int16_t holes, colors;
};
constexpr Setting kSettings[] = {{4, 6}, {4, 7}, {4, 8}, {5, 6}, {5, 7}, {5, 8}};

// One colour everywhere is the worst first guess: scoring 0 leaves
// (colours-1)^holes codes, the largest set of all (16807 at 5 x 8, which
// fills the list to its last entry), scoring 10 leaves holes x
// (colours-1)^(holes-1).
TEST_F(CodeBreakerTest, OneColourFirstGuessLeavesTheLargestSets) {
  for (Setting s : kSettings) {
    SCOPED_TRACE(testing::Message() << s.holes << " holes, " << s.colors << " colours");
    UseSetting(s.holes, s.colors);
    const Code guess{1, 1, 1, 1, 1};

    BuildCandidates(guess, 0, CandidateCount);
    EXPECT_EQ(CandidateCount, Power(s.colors - 1, s.holes));
    ExpectListHolds(guess, 0);

    BuildCandidates(guess, 10, CandidateCount);
    EXPECT_EQ(CandidateCount, s.holes * Power(s.colors - 1, s.holes - 1));
    ExpectListHolds(guess, 10);
  }
}

TEST_F(CodeBreakerTest, ScoreZeroAgainstOneOneTwoTwo) {
  UseSetting(4, 6);
  const Code guess{1, 1, 2, 2, 33};
  CandidateCount = 777;  // a leftover from an earlier game
  BuildCandidates(guess, 0, CandidateCount);
  ASSERT_EQ(CandidateCount, 256);
  ExpectListHolds(guess, 0);
  const Code first = CandidateList[1];
  const Code last = CandidateList[256];
  EXPECT_EQ(std::vector<int>(first.peg, first.peg + 5), (std::vector<int>{3, 3, 3, 3, 1}));
  EXPECT_EQ(std::vector<int>(last.peg, last.peg + 5), (std::vector<int>{6, 6, 6, 6, 1}));

  // No entry holds a 1, so a score for one 1 leaves nothing.
  FilterCandidates(Code{1, 1, 1, 1, 1}, 10, CandidateCount);
  EXPECT_EQ(CandidateCount, 0);
}

TEST_F(CodeBreakerTest, WinningFirstGuessLeavesOnlyItself) {
  struct Case {
    Setting setting;
    Code guess;
  };
  const Case cases[] = {{{4, 6}, {3, 5, 1, 6, 33}}, {{5, 8}, {8, 1, 7, 2, 6}}};
  for (const Case& c : cases) {
    UseSetting(c.setting.holes, c.setting.colors);
    BuildCandidates(c.guess, static_cast<int16_t>(10 * HoleCount), CandidateCount);
    ASSERT_EQ(CandidateCount, 1);
    for (int h = 1; h <= HoleCount; ++h) EXPECT_EQ(CandidateList[1][h], c.guess[h]);
  }
}

// Filtering a built list must leave exactly what building against both
// scores would: the same codes, still ascending, the player's among them.
TEST_F(CodeBreakerTest, FilterKeepsExactlyTheCodesAgreeingWithBothScores) {
  UseSetting(5, 6);
  const Code player{4, 2, 2, 6, 1};
  const Code first{1, 2, 3, 4, 5};
  const Code second{2, 2, 6, 6, 3};
  const int16_t first_score = ScoreGuess(first, player);
  const int16_t second_score = ScoreGuess(second, player);

  BuildCandidates(first, first_score, CandidateCount);
  const int16_t built = CandidateCount;
  FilterCandidates(second, second_score, CandidateCount);
  ASSERT_GT(CandidateCount, 0);
  ASSERT_LT(CandidateCount, built);
  ExpectListHolds(second, second_score);
  ExpectListHolds(first, first_score);

  // Counted independently: every code of the setting that agrees with both.
  int agreeing = 0;
  bool player_kept = false;
  for (int n = 0; n < Power(6, 5); ++n) {
    Code code{};
    for (int h = 5, rest = n; h >= 1; --h, rest /= 6) code[h] = static_cast<PegValue>(1 + rest % 6);
    if (ScoreGuess(first, code) == first_score && ScoreGuess(second, code) == second_score) ++agreeing;
  }
  for (int i = 1; i <= CandidateCount; ++i) {
    bool same = true;
    for (int h = 1; h <= 5; ++h) same = same && CandidateList[i][h] == player[h];
    player_kept = player_kept || same;
  }
  EXPECT_EQ(CandidateCount, agreeing);
  EXPECT_TRUE(player_kept);
}

int16_t WhiteSquaresDrawn() {
  const uint8_t* page = gfx::PagePixels(0);
  int16_t squares = 0;
  for (int k = 1; k <= 9; ++k) {
    const int x0 = 533 + 10 * k, y0 = 218;
    int white = 0;
    for (int y = y0; y < y0 + 6; ++y) {
      for (int x = x0; x < x0 + 6; ++x) white += page[y * gfx::kScreenWidth + x] == 15;
    }
    if (white == 36) {
      ++squares;
    } else {
      EXPECT_EQ(white, 0) << "square " << k << " is partly drawn";
    }
  }
  // Nothing spills around the row of squares.
  for (int x = 540; x <= 630; ++x) {
    EXPECT_NE(page[217 * gfx::kScreenWidth + x], 15) << "x " << x;
    EXPECT_NE(page[224 * gfx::kScreenWidth + x], 15) << "x " << x;
  }
  for (int k = 0; k <= 9; ++k) {
    for (int y = 218; y <= 223; ++y) {
      for (int x = 539 + 10 * k; x <= 542 + 10 * k; ++x) EXPECT_NE(page[y * gfx::kScreenWidth + x], 15);
    }
  }
  return squares;
}

TEST_F(CodeBreakerTest, ProgressSquaresOnlyForTheTwoLargestSettings) {
  struct Case {
    Setting setting;
    int16_t squares;
  };
  const Case cases[] = {{{4, 6}, 0}, {{4, 7}, 0}, {{4, 8}, 0}, {{5, 6}, 0}, {{5, 7}, 7}, {{5, 8}, 8}};
  ConnectSearchProgress();  // as the computer's turn does
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.setting.holes << " holes, " << c.setting.colors << " colours");
    gfx::ClearDevice();
    UseSetting(c.setting.holes, c.setting.colors);
    BuildCandidates(Code{1, 2, 3, 4, 5}, 1, CandidateCount);
    EXPECT_EQ(WhiteSquaresDrawn(), c.squares);
    EXPECT_EQ(PointerVisible, 1);  // shown again once the search is over
  }
}

bool SameCode(const Code& a, const Code& b) {
  for (int h = 1; h <= HoleCount; ++h) {
    if (a[h] != b[h]) return false;
  }
  return true;
}

// The computer's whole game, as its turn plays it: a random first guess,
// then random entries of the list, until it finds the player's code.
TEST_F(CodeBreakerTest, RandomGamesNeverLoseThePlayersCodeNorRepeatAGuess) {
  std::mt19937 rng(1987);
  for (Setting s : kSettings) {
    SCOPED_TRACE(testing::Message() << s.holes << " holes, " << s.colors << " colours");
    UseSetting(s.holes, s.colors);
    const int games = s.holes * s.colors >= 35 ? 30 : 150;
    for (int game = 0; game < games; ++game) {
      Code player{}, guess{};
      for (int h = 1; h <= s.holes; ++h) {
        player[h] = static_cast<PegValue>(1 + rng() % s.colors);
        guess[h] = static_cast<PegValue>(1 + rng() % s.colors);
      }
      std::vector<Code> guesses;
      std::vector<int16_t> scores;
      for (int turn = 1;; ++turn) {
        ASSERT_LE(turn, 20) << "game " << game << " does not end";
        for (size_t k = 0; k < guesses.size(); ++k) {
          ASSERT_FALSE(SameCode(guesses[k], guess)) << "repeated guess, game " << game;
          ASSERT_EQ(ScoreGuess(guesses[k], guess), scores[k]) << "guess disagrees, game " << game;
        }
        int16_t score = ScoreGuess(guess, player);
        guesses.push_back(guess);
        scores.push_back(score);
        if (turn == 1) {
          BuildCandidates(guess, score, CandidateCount);
        } else {
          FilterCandidates(guess, score, CandidateCount);
        }
        bool kept = false;
        for (int i = 1; i <= CandidateCount && !kept; ++i) kept = SameCode(CandidateList[i], player);
        ASSERT_TRUE(kept) << "player's code lost, game " << game << " turn " << turn;
        if (score == 10 * s.holes) break;
        guess = CandidateList[1 + static_cast<int>(rng() % CandidateCount)];
      }
    }
  }
}

}  // namespace
