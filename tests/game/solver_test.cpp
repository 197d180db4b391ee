#include "game/solver.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/scoring.h"
#include "game/state.h"
#include "tests/support/every_code.h"

namespace {

bool SameCode(const Code& a, const Code& b, int holes) {
  for (int h = 1; h <= holes; ++h)
    if (a[h] != b[h]) return false;
  return true;
}

struct Position {
  const char* name;
  int holes, colors;
  Code hidden;
  std::vector<Code> guesses;
  Code probe;  // split by score and counted
};

const Position kPositions[] = {
    {"4x6 at the start", 4, 6, {3, 1, 4, 1, 0}, {}, {1, 1, 2, 2, 0}},
    {"4x6 after two rows", 4, 6, {3, 1, 4, 1, 0}, {{1, 1, 2, 2, 0}, {3, 4, 5, 6, 0}}, {1, 3, 1, 4, 0}},
    {"4x8 after one row", 4, 8, {8, 8, 7, 1, 0}, {{1, 2, 3, 4, 0}}, {5, 6, 7, 8, 0}},
    {"5x7 after two rows", 5, 7, {7, 7, 7, 7, 7}, {{1, 1, 2, 2, 3}, {4, 5, 6, 7, 7}}, {7, 6, 5, 4, 3}},
    {"5x8 after three rows",
     5,
     8,
     {8, 1, 7, 2, 6},
     {{1, 1, 2, 2, 3}, {3, 4, 4, 5, 5}, {6, 7, 8, 1, 2}},
     {2, 2, 6, 8, 1}},
};

// The codes still possible and their split by score, against every code
// scored against every guess with the game's own scoring.
TEST(SolverTest, CountsAgreeWithScoringEveryCode) {
  for (const Position& p : kPositions) {
    SCOPED_TRACE(p.name);
    const CodeSpace space{p.holes, p.colors};
    HoleCount = static_cast<int16_t>(p.holes);
    std::vector<ScoredRow> rows;
    std::vector<int16_t> scores;
    for (const Code& g : p.guesses) {
      scores.push_back(ScoreGuess(g, p.hidden));
      rows.push_back({IndexFromCode(space, g), scores.back()});
    }
    std::vector<Code> fitting;
    int by_score[56] = {};
    for (const Code& c : EveryCode(p.holes, p.colors)) {
      bool fits = true;
      for (std::size_t r = 0; r < p.guesses.size(); ++r)
        fits = fits && ScoreGuess(p.guesses[r], c) == scores[r];
      if (!fits) continue;
      fitting.push_back(c);
      ++by_score[ScoreGuess(p.probe, c)];
    }
    std::vector<int> possible;
    ListPossibleCodes(space, rows.data(), static_cast<int>(rows.size()), possible);
    ASSERT_EQ(possible.size(), fitting.size());
    for (std::size_t i = 0; i < fitting.size(); ++i)
      EXPECT_TRUE(SameCode(CodeFromIndex(space, possible[i]), fitting[i], p.holes)) << i;
    ScorePartition split;
    PartitionByScore(space, IndexFromCode(space, p.probe), possible, split);
    for (int s = 0; s < 56; ++s) EXPECT_EQ(split.part[s], by_score[s]) << "score " << s;
  }
}

TEST(SolverTest, ScoresAgreeWithTheGameForEveryPairAt4x6AndSampledAt5x8) {
  HoleCount = 4;
  const CodeSpace small{4, 6};
  const std::vector<Code> codes = EveryCode(4, 6);
  for (std::size_t g = 0; g < codes.size(); ++g)
    for (std::size_t c = 0; c < codes.size(); ++c)
      ASSERT_EQ(ScoreCodes(small, static_cast<int>(g), static_cast<int>(c)), ScoreGuess(codes[g], codes[c]))
          << g << " " << c;
  HoleCount = 5;
  const CodeSpace large{5, 8};
  const std::vector<Code> big = EveryCode(5, 8);
  for (std::size_t g = 0; g < big.size(); g += 97)
    for (std::size_t c = 0; c < big.size(); c += 13)
      ASSERT_EQ(ScoreCodes(large, static_cast<int>(g), static_cast<int>(c)), ScoreGuess(big[g], big[c]));
}

TEST(SolverTest, ContradictoryScoresLeaveNoCode) {
  const CodeSpace space{4, 6};
  const ScoredRow rows[] = {{IndexFromCode(space, {1, 1, 1, 1, 0}), 0},
                            {IndexFromCode(space, {1, 2, 3, 4, 0}), 10}};
  std::vector<int> possible;
  ListPossibleCodes(space, rows, 2, possible);
  // Hole 1 is not colour 1, so the one black of 1234 is in 2, 3 or 4.
  for (int c : possible) EXPECT_NE(CodeFromIndex(space, c)[1], 1);
  const ScoredRow impossible[] = {{0, 0}, {0, 10}};
  ListPossibleCodes(space, impossible, 2, possible);
  EXPECT_TRUE(possible.empty());
}

TEST(SolverTest, WorthCountsTheCodesLeft) {
  // 1122 against every 4x6 code leaves 256 at worst (no peg of 1 or 2).
  const CodeSpace space{4, 6};
  std::vector<int> all;
  ListPossibleCodes(space, nullptr, 0, all);
  const GuessWorth worth = WorthOfGuess(space, IndexFromCode(space, {1, 1, 2, 2, 0}), all);
  EXPECT_EQ(worth.worst_left, 256);
  EXPECT_GT(worth.mean_left, 1.0);
  EXPECT_LT(worth.mean_left, 256.0);
}

// Every position of the book, reached by following the book from the
// start, holds the guess a fresh search makes there; in the two largest
// settings the slow searches of the lower rows are left out.
struct BookWalk {
  CodeSpace space;
  int max_rows;
  int visited = 0;
};

void CheckBookBelow(BookWalk& walk, std::vector<ScoredRow>& rows) {
  const int n = static_cast<int>(rows.size());
  const int book = BookGuess(walk.space, rows.data(), n);
  if (book < 0) return;
  ++walk.visited;
  std::vector<int> possible;
  ListPossibleCodes(walk.space, rows.data(), n, possible);
  if (n < walk.max_rows) {
    EXPECT_EQ(book, SearchBestGuess(walk.space, ExpertHeuristic(walk.space), rows.data(), n, possible))
        << walk.space.holes << "x" << walk.space.colors << " after " << n << " rows";
  }
  EXPECT_EQ(book, ExpertGuess(walk.space, rows.data(), n, possible));
  ScorePartition split;
  PartitionByScore(walk.space, book, possible, split);
  for (int16_t s = 0; s < 56; ++s) {
    if (split.part[s] == 0 || s == 10 * walk.space.holes) continue;
    rows.push_back({book, s});
    CheckBookBelow(walk, rows);
    rows.pop_back();
  }
}

TEST(SolverTest, BookHoldsTheFreshSearchesGuesses) {
  int visited = 0;
  for (CodeSpace space : {CodeSpace{4, 6}, CodeSpace{4, 7}, CodeSpace{4, 8}, CodeSpace{5, 6}, CodeSpace{5, 7},
                          CodeSpace{5, 8}}) {
    BookWalk walk{space, space.holes * space.colors >= 35 ? space.colors - 6 : 10};
    std::vector<ScoredRow> rows;
    CheckBookBelow(walk, rows);
    EXPECT_GE(walk.visited, 1) << space.holes << "x" << space.colors << ": the first guess is in the book";
    visited += walk.visited;
  }
  // Nothing in the book lies off the expert's own path.
  EXPECT_EQ(visited, OpeningBookSize);
}

TEST(SolverTest, BookIsLeftOnceTheRowsDepartFromIt) {
  const CodeSpace space{5, 8};
  const int first = BookGuess(space, nullptr, 0);
  ASSERT_GE(first, 0);
  const ScoredRow other[] = {{first == 0 ? 1 : 0, 1}};
  EXPECT_EQ(BookGuess(space, other, 1), -1);
}

// The goals the expert was built to: at most 4.40 guesses on average over
// every 4 x 6 code, never more than 6.
TEST(SolverTest, ExpertFindsEvery4x6CodeInSixRows) {
  const CodeSpace space{4, 6};
  const TreeFigures f = WalkStrategy(space, ExpertGuess);
  EXPECT_LE(f.MeanRows(space), 4.40);
  EXPECT_LE(f.worst_rows, 6);
  // Played code by code, the expert takes as many rows as its tree says.
  int64_t total = 0;
  for (int code = 0; code < CodeTotal(space); ++code) total += ExpertRowsToFind(space, code);
  EXPECT_EQ(total, f.total_rows);
  EXPECT_EQ(ExpertRowsToFind(space, BookGuess(space, nullptr, 0)), 1);
}

}  // namespace
