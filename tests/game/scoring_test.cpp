/*
 * Checks the score ScoreGuess returns, ten per black plus one per white, and the hole pairs it
 * leaves in the global MatchPairs. A table holds worked results, one test covers what stays in
 * MatchPairs between calls, and random codes are compared with CountedScore, which counts colours
 * instead of pairing holes. Each test sets the global HoleCount before scoring, and pairs must be
 * read before another ScoreGuess call overwrites them.
 */
#include "game/scoring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "game/state.h"

namespace {

using Pairs = std::vector<std::pair<int, int>>;

// Slots are numbered from 1, and those above count may still hold pairs of an earlier call, so
// they are left out.
Pairs CurrentPairs() {
  Pairs pairs;
  for (int k = 1; k <= MatchPairs.count; ++k)
    pairs.emplace_back(MatchPairs.pairs[k].guess_hole, MatchPairs.pairs[k].code_hole);
  return pairs;
}

struct ScoreCase {
  const char* name;
  int16_t holes;
  // The code stands before the guess here, while ScoreGuess takes the guess first; swapped rows
  // would keep their score but could fail on the pairs.
  Code code;
  Code guess;
  int16_t score;
  Pairs pairs;
};

// In the first row, hole 1 is black, guess hole 2 takes the 2 in code hole 3, guess hole 3 takes
// the 1 in code hole 2, and guess hole 4 finds no 1 left: 10 + 2 = 12.
const ScoreCase kScoreCases[] = {
    {"white takes lowest free code peg", 4, {1, 1, 2, 2, 1}, {1, 2, 1, 1, 1}, 12, {{1, 1}, {2, 3}, {3, 2}}},
    {"surplus guess pegs find no free peg", 4, {2, 1, 1, 1, 1}, {2, 2, 2, 2, 1}, 10, {{1, 1}}},
    {"all white", 4, {2, 2, 1, 1, 1}, {1, 1, 2, 2, 1}, 4, {{1, 3}, {2, 4}, {3, 1}, {4, 2}}},
    {"blacks listed before whites", 5, {1, 5, 5, 5, 2}, {5, 5, 1, 1, 1}, 12, {{2, 2}, {1, 3}, {3, 1}}},
    {"no peg matches nothing", 5, {1, 2, 3, 4, 5}, {3, 1, 2, 9, 9}, 3, {{1, 3}, {2, 1}, {3, 2}}},
    {"win with 4 holes", 4, {1, 2, 3, 4, 1}, {1, 2, 3, 4, 1}, 40, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
    {"win with 5 holes", 5, {8, 7, 6, 5, 4}, {8, 7, 6, 5, 4}, 50, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},
    {"fifth bytes differ", 4, {1, 2, 3, 4, 33}, {1, 2, 3, 4, 1}, 40, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
    {"fifth bytes equal", 4, {1, 2, 3, 4, 2}, {5, 5, 5, 5, 2}, 0, {}},
    {"fifth byte not in play", 4, {1, 2, 3, 4, 5}, {5, 6, 6, 6, 1}, 0, {}},
    {"only no pegs", 5, {1, 2, 3, 4, 5}, {9, 9, 9, 9, 9}, 0, {}},
};

TEST(ScoreGuessTest, ScoresAndPairsOfKnownCodes) {
  for (const ScoreCase& c : kScoreCases) {
    SCOPED_TRACE(c.name);
    HoleCount = c.holes;
    EXPECT_EQ(ScoreGuess(c.guess, c.code), c.score);
    EXPECT_EQ(CurrentPairs(), c.pairs);
  }
}

TEST(ScoreGuessTest, PairsAboveTheCountKeepWhatAnEarlierCallLeft) {
  HoleCount = 4;
  ScoreGuess(Code{1, 1, 2, 2, 1}, Code{2, 2, 1, 1, 1});  // four white pairs
  ScoreGuess(Code{2, 2, 2, 2, 1}, Code{2, 1, 1, 1, 1});  // one black pair
  ASSERT_EQ(MatchPairs.count, 1);
  EXPECT_EQ(MatchPairs.pairs[1].guess_hole, 1);
  EXPECT_EQ(MatchPairs.pairs[1].code_hole, 1);
  // Slots 2 and 4 still show the first call's whites, while slot 1 went from (1, 3) to (1, 1).
  EXPECT_EQ(MatchPairs.pairs[2].guess_hole, 2);
  EXPECT_EQ(MatchPairs.pairs[2].code_hole, 4);
  EXPECT_EQ(MatchPairs.pairs[4].guess_hole, 4);
  EXPECT_EQ(MatchPairs.pairs[4].code_hole, 2);
}

// Counted the other way: black + for each colour the smaller of the pegs
// left over in guess and code.
int16_t CountedScore(const Code& guess, const Code& code, int holes) {
  int black = 0;
  int left_in_guess[10] = {};
  int left_in_code[10] = {};
  for (int h = 1; h <= holes; ++h) {
    if (guess[h] == code[h]) {
      ++black;
    } else {
      ++left_in_guess[guess[h]];
      ++left_in_code[code[h]];
    }
  }
  int white = 0;
  // Stopping at 8 keeps No Peg, 9, from earning a white, though it is tallied and needs the tenth
  // array element.
  for (int colour = 1; colour <= 8; ++colour) white += std::min(left_in_guess[colour], left_in_code[colour]);
  return static_cast<int16_t>(10 * black + white);
}

TEST(ScoreGuessTest, RandomCodesAgreeWithCountingAndPairRules) {
  std::mt19937 rng(20240611);
  for (int16_t holes : {int16_t{4}, int16_t{5}}) {
    HoleCount = holes;
    for (int trial = 0; trial < 20000; ++trial) {
      Code code{}, guess{};
      // All five holes are filled even when four are in play, so a stray fifth peg would upset the
      // score.
      for (int h = 1; h <= 5; ++h) {
        code[h] = static_cast<PegValue>(1 + rng() % 8);
        guess[h] = static_cast<PegValue>(1 + rng() % 9);  // No Peg too
      }
      int16_t score = ScoreGuess(guess, code);
      ASSERT_EQ(score, CountedScore(guess, code, holes));

      // Every pair joins equal pegs and uses its holes once; blacks come
      // first in hole order, then whites in guess-hole order, each on the
      // lowest code hole still free, and a guess peg left without a pair
      // found none free.
      ASSERT_EQ(MatchPairs.count, score / 10 + score % 10);
      int taker[6] = {};  // the guess hole each code hole was matched with
      bool guess_matched[6] = {};
      int last_black = 0, last_white = 0;
      for (int k = 1; k <= MatchPairs.count; ++k) {
        int g = MatchPairs.pairs[k].guess_hole, c = MatchPairs.pairs[k].code_hole;
        ASSERT_TRUE(g >= 1 && g <= holes && c >= 1 && c <= holes);
        ASSERT_EQ(guess[g], code[c]);
        ASSERT_FALSE(guess_matched[g] || taker[c] != 0);
        if (k <= score / 10) {
          ASSERT_EQ(g, c);
          ASSERT_GT(g, last_black);
          last_black = g;
        } else {
          ASSERT_NE(g, c);
          ASSERT_GT(g, last_white);
          last_white = g;
          // The taker array holds only the pairs before this one, so it shows which code holes
          // were free at that moment.
          for (int lower = 1; lower < c; ++lower) ASSERT_TRUE(code[lower] != guess[g] || taker[lower] != 0);
        }
        taker[c] = g;
        guess_matched[g] = true;
      }
      for (int g = 1; g <= holes; ++g) {
        if (guess_matched[g]) continue;
        for (int c = 1; c <= holes; ++c) {
          // Blacks are taken before any white, and whites go in guess-hole order, so a taker above
          // g would mean g passed over a free peg.
          bool gone_before = taker[c] != 0 && (taker[c] == c || taker[c] < g);
          ASSERT_TRUE(code[c] != guess[g] || gone_before) << "guess hole " << g << " missed code hole " << c;
        }
      }
      ASSERT_EQ(ScoreGuess(code, guess), score);  // the order changes only the pairs
    }
  }
}

}  // namespace
