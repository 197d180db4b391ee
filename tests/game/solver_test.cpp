#include "game/solver.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Every position of the book lies on the expert's own path: walking its
// whole tree meets each of them once.
int BookPositionsMet = 0;
int CountBookPositions(CodeSpace space, const ScoredRow* rows, int row_count,
                       const std::vector<int>& possible) {
  if (BookGuess(space, rows, row_count) >= 0) ++BookPositionsMet;
  return ExpertGuess(space, rows, row_count, possible);
}

TEST(SolverTest, BookHoldsOnlyTheExpertsOwnPositions) {
  for (CodeSpace space : {CodeSpace{4, 6}, CodeSpace{4, 7}, CodeSpace{4, 8}, CodeSpace{5, 6}}) {
    BookPositionsMet = 0;
    WalkStrategy(space, CountBookPositions);
    EXPECT_GE(OpeningBookSize(space), 1) << space.holes << "x" << space.colors;
    EXPECT_EQ(BookPositionsMet, OpeningBookSize(space)) << space.holes << "x" << space.colors;
  }
}

// A book the page fetched may be damaged or not the setting's: it is then
// not used at all, and the expert searches afresh.
TEST(SolverTest, DamagedBookIsRefused) {
  const CodeSpace space{4, 7};
  const uint8_t* good = BuiltInOpeningBooks[1];
  const std::size_t size = BuiltInOpeningBookSizes[1];
  ASSERT_GE(size, 32u);
  std::vector<uint8_t> bytes(good, good + size);
  struct Damage {
    const char* name;
    std::size_t at;  // the byte changed
    uint8_t value;
    std::size_t size;
  };
  const Damage kDamages[] = {
      {"another setting's name", 6, '8', size},
      {"a count too high", 8, static_cast<uint8_t>(bytes[8] + 1), size},
      {"cut short", 0, 'C', size - 1},
      {"keys out of order", 12 + 10 + 7, 0, size},  // the second key made the smallest
      {"nothing", 0, 'C', 0},
  };
  for (const Damage& d : kDamages) {
    std::vector<uint8_t> damaged = bytes;
    damaged[d.at] = d.value;
    EXPECT_FALSE(UseOpeningBook(space, damaged.data(), d.size)) << d.name;
    EXPECT_EQ(OpeningBookSize(space), 0) << d.name;
    EXPECT_EQ(BookGuess(space, nullptr, 0), -1) << d.name;
  }
  ASSERT_TRUE(UseOpeningBook(space, good, size));
  EXPECT_GE(BookGuess(space, nullptr, 0), 0);
}

TEST(SolverTest, BookIsLeftOnceTheRowsDepartFromIt) {
  const CodeSpace space{5, 8};
  const int first = BookGuess(space, nullptr, 0);
  ASSERT_GE(first, 0);
  const ScoredRow other[] = {{first == 0 ? 1 : 0, 1}};
  EXPECT_EQ(BookGuess(space, other, 1), -1);
}

// At 4 x 6 the expert plays the best strategy there is: 5,625 rows over the
// 1,296 codes (4.3403 a code), never more than 6, first guess 1123. At the
// other settings its means are at most the goals it was built to.
TEST(SolverTest, ExpertPlaysTheOptimumAt4x6) {
  const CodeSpace space{4, 6};
  int64_t total = 0;
  int worst = 0;
  for (int code = 0; code < CodeTotal(space); ++code) {
    const int rows = ExpertRowsToFind(space, code);
    total += rows;
    worst = std::max(worst, rows);
  }
  EXPECT_EQ(total, 5625);
  EXPECT_EQ(worst, 6);
  const int first = BookGuess(space, nullptr, 0);
  EXPECT_TRUE(SameCode(CodeFromIndex(space, first), {1, 1, 2, 3, 0}, 4));
  EXPECT_EQ(ExpertRowsToFind(space, first), 1);
  EXPECT_EQ(WalkStrategy(space, ExpertGuess).total_rows, 5625);
}

TEST(SolverTest, ExpertMeetsItsGoalsAtTheSmallerSettings) {
  struct Goal {
    CodeSpace space;
    double mean;
    int worst;
  };
  for (const Goal& g : {Goal{{4, 7}, 4.7151, 6}, Goal{{4, 8}, 5.0256, 7}, Goal{{5, 6}, 4.7446, 7}}) {
    const TreeFigures f = WalkStrategy(g.space, ExpertGuess);
    EXPECT_LE(f.MeanRows(g.space), g.mean) << g.space.holes << "x" << g.space.colors;
    EXPECT_LE(f.worst_rows, g.worst) << g.space.holes << "x" << g.space.colors;
  }
}

}  // namespace

namespace {

// A player's own position with thousands of codes left is weighed against a
// sample of them: the guess so found leaves nearly as few codes on average
// as the full search's, which it is whenever the pairs allow.
TEST(SolverTest, LargePositionsAreWeighedAgainstASample) {
  const CodeSpace space{5, 8};
  const ScoredRow row{IndexFromCode(space, {1, 2, 3, 4, 5}), 2};  // two white
  std::vector<int> possible;
  ListPossibleCodes(space, &row, 1, possible);
  ASSERT_GT(possible.size(), 5000u);
  const int full = SearchBestGuess(space, Heuristic::Entropy, &row, 1, possible);
  const int sampled = SearchGuessWithin(space, Heuristic::Entropy, &row, 1, possible, 1000000);
  EXPECT_LT(WorthOfGuess(space, sampled, possible).mean_left,
            1.1 * WorthOfGuess(space, full, possible).mean_left);
  EXPECT_EQ(SearchGuessWithin(space, Heuristic::Entropy, &row, 1, possible, int64_t{1} << 40), full);
}

}  // namespace

namespace {

// Each position WalkFirstRows asks about: its row and the codes left.
struct FirstRowMet {
  int guess;
  int16_t score;
  std::size_t left;
};
std::vector<FirstRowMet> FirstRowsMet;

int NoteFirstRow(CodeSpace, const ScoredRow* rows, int row_count, const std::vector<int>& possible) {
  EXPECT_EQ(row_count, 1);
  FirstRowsMet.push_back({rows[0].guess, rows[0].score, possible.size()});
  return possible.front();
}

// Where the coach's suggestions are timed: after each first row of colours in
// runs, at every score but the win that the game's own scoring gives it
// against some code, with as many codes left as score so. 1111 scored nothing leaves the 5^4
// codes without colour 1, the most of any; at 5 holes there are 16 such rows.
TEST(SolverTest, FirstRowsAreEachRowOfColoursInRunsAtEveryScore) {
  const CodeSpace space{4, 6};
  HoleCount = 4;
  std::vector<FirstRowMet> want;
  for (const Code& row : std::vector<Code>{{1, 1, 1, 1, 0},
                                           {1, 1, 1, 2, 0},
                                           {1, 1, 2, 2, 0},
                                           {1, 1, 2, 3, 0},
                                           {1, 2, 2, 2, 0},
                                           {1, 2, 2, 3, 0},
                                           {1, 2, 3, 3, 0},
                                           {1, 2, 3, 4, 0}}) {
    std::size_t by_score[56] = {};
    for (const Code& c : EveryCode(4, 6)) ++by_score[ScoreGuess(row, c)];
    for (int16_t s = 0; s < 40; ++s)  // 40, four black, ends the game
      if (by_score[s] > 0) want.push_back({IndexFromCode(space, row), s, by_score[s]});
  }
  FirstRowsMet.clear();
  const FirstRowFigures f = WalkFirstRows(space, NoteFirstRow);
  ASSERT_EQ(FirstRowsMet.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(FirstRowsMet[i].guess, want[i].guess) << i;
    EXPECT_EQ(FirstRowsMet[i].score, want[i].score) << i;
    EXPECT_EQ(FirstRowsMet[i].left, want[i].left) << i;
  }
  EXPECT_EQ(f.positions, static_cast<int>(want.size()));
  EXPECT_EQ(f.most_left, 625);

  FirstRowsMet.clear();
  const FirstRowFigures five = WalkFirstRows({5, 6}, NoteFirstRow);
  std::vector<int> rows;
  for (const FirstRowMet& m : FirstRowsMet) rows.push_back(m.guess);
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  EXPECT_EQ(rows.size(), 16u);
  EXPECT_EQ(five.most_left, 3125);
}

}  // namespace
