#include "game/solver.h"

#include <algorithm>
#include <bit>

namespace {

// One setting's codes in the two forms the fast score wants: the pegs as
// 4-bit digits (hole 1 highest), and the colours as a row of bits, colour c
// with k pegs setting k bits from bit 5(c-1), so that the pegs two codes
// share in any hole are the bits both have.
struct SpaceTables {
  int holes = 0;
  int colors = 0;
  std::vector<uint32_t> digits;
  std::vector<uint64_t> colour_bits;
};

SpaceTables CachedTables[2][3];

const SpaceTables& TablesOf(CodeSpace space) {
  SpaceTables& t = CachedTables[space.holes - 4][space.colors - 6];
  if (t.holes != 0) return t;
  t.holes = space.holes;
  t.colors = space.colors;
  const int total = CodeTotal(space);
  t.digits.resize(static_cast<std::size_t>(total));
  t.colour_bits.resize(static_cast<std::size_t>(total));
  for (int i = 0; i < total; ++i) {
    uint32_t digits = 0;
    uint64_t bits = 0;
    int rest = i;
    int count[8] = {};
    for (int h = space.holes; h >= 1; --h) {
      const int colour = rest % space.colors;
      rest /= space.colors;
      digits |= static_cast<uint32_t>(colour) << (4 * (space.holes - h));
      bits |= uint64_t{1} << (5 * colour + count[colour]);
      ++count[colour];
    }
    t.digits[static_cast<std::size_t>(i)] = digits;
    t.colour_bits[static_cast<std::size_t>(i)] = bits;
  }
  return t;
}

// Black and white of two codes as one small number, black x 6 + white.
inline int ScoreBin(const SpaceTables& t, int guess, int code) {
  const auto g = static_cast<std::size_t>(guess), c = static_cast<std::size_t>(code);
  const uint32_t differ = t.digits[g] ^ t.digits[c];
  const uint32_t differing_holes = (differ | differ >> 1 | differ >> 2 | differ >> 3) & 0x11111u;
  const int black = t.holes - std::popcount(differing_holes);
  const int shared = std::popcount(t.colour_bits[g] & t.colour_bits[c]);
  return black * 6 + (shared - black);
}

inline int16_t ScoreOfBin(int bin) { return static_cast<int16_t>(bin / 6 * 10 + bin % 6); }
inline int BinOfScore(int16_t score) { return score / 10 * 6 + score % 10; }

// log2 by plain arithmetic, so that every machine ranks guesses the same:
// the library's logarithm may differ in the last place between them.
double PortableLog2(double x) {
  int exponent = 0;
  while (x >= 2.0) {
    x /= 2.0;
    ++exponent;
  }
  // ln x = 2 atanh((x-1)/(x+1)), with (x-1)/(x+1) below 1/3.
  const double z = (x - 1.0) / (x + 1.0), z2 = z * z;
  double term = z, sum = 0.0;
  for (int k = 1; k < 60; k += 2) {
    sum += term / k;
    term *= z2;
  }
  return exponent + 2.0 * sum / 0.69314718055994530942;
}

// n log2 n in units of 2^-20, for the entropy ranking in whole numbers.
int64_t InformationWeight(int n) {
  static std::vector<int64_t> table;
  if (table.empty()) {
    table.resize(32769);
    for (int i = 1; i <= 32768; ++i)
      table[static_cast<std::size_t>(i)] = static_cast<int64_t>(i * PortableLog2(i) * 1048576.0 + 0.5);
  }
  return table[static_cast<std::size_t>(n)];
}

// Lower is better, compared in order: the heuristic's own figure, then the
// sum of squared part sizes (the codes left on average, times the count).
struct Rank {
  int64_t primary;
  int64_t squares;
  bool operator<(const Rank& o) const {
    return primary != o.primary ? primary < o.primary : squares < o.squares;
  }
  bool operator==(const Rank& o) const { return primary == o.primary && squares == o.squares; }
};

Rank RankOf(Heuristic heuristic, const int* parts) {
  int64_t squares = 0, information = 0, used = 0, worst = 0;
  for (int b = 0; b < 36; ++b) {
    const int n = parts[b];
    if (n == 0) continue;
    squares += int64_t{n} * n;
    ++used;
    if (n > worst) worst = n;
    if (heuristic == Heuristic::Entropy) information += InformationWeight(n);
  }
  switch (heuristic) {
    case Heuristic::ExpectedSize:
      return {squares, squares};
    case Heuristic::Entropy:
      return {information, squares};
    case Heuristic::MostParts:
      return {-used, squares};
    case Heuristic::WorstCase:
      return {worst, squares};
  }
  return {squares, squares};
}

// The guesses worth trying: of each family of guesses that differ only in
// which unused colours they bring in, the one that brings them in lowest
// first.
void ListDistinctGuesses(CodeSpace space, const ScoredRow* rows, int row_count, std::vector<int>& guesses) {
  const SpaceTables& t = TablesOf(space);
  unsigned used = 0;
  for (int r = 0; r < row_count; ++r) {
    // A row that was no code (a hole with No Peg) used the colours it names.
    if (rows[r].guess < 0) {
      used |= static_cast<unsigned>(-1 - rows[r].guess);
      continue;
    }
    const uint32_t d = t.digits[static_cast<std::size_t>(rows[r].guess)];
    for (int h = 0; h < space.holes; ++h) used |= 1u << ((d >> (4 * h)) & 15u);
  }
  guesses.clear();
  const int total = CodeTotal(space);
  for (int i = 0; i < total; ++i) {
    const uint32_t d = t.digits[static_cast<std::size_t>(i)];
    unsigned brought = used;
    bool distinct = true;
    for (int h = space.holes - 1; h >= 0 && distinct; --h) {
      const unsigned colour = (d >> (4 * h)) & 15u;
      if (brought & (1u << colour)) continue;
      // The lowest colour not yet used or brought in is the only one allowed.
      const unsigned lowest = static_cast<unsigned>(std::countr_one(brought));
      if (colour != lowest) distinct = false;
      brought |= 1u << colour;
    }
    if (distinct) guesses.push_back(i);
  }
}

}  // namespace

int CodeTotal(CodeSpace space) {
  int total = 1;
  for (int h = 0; h < space.holes; ++h) total *= space.colors;
  return total;
}

Code CodeFromIndex(CodeSpace space, int index) {
  Code code{HoleUnused, HoleUnused, HoleUnused, HoleUnused, HoleUnused};
  for (int h = space.holes; h >= 1; --h) {
    code[h] = static_cast<PegValue>(index % space.colors + 1);
    index /= space.colors;
  }
  return code;
}

int IndexFromCode(CodeSpace space, const Code& code) {
  int index = 0;
  for (int h = 1; h <= space.holes; ++h) index = index * space.colors + (code[h] - 1);
  return index;
}

int16_t ScoreCodes(CodeSpace space, int guess, int code) {
  return ScoreOfBin(ScoreBin(TablesOf(space), guess, code));
}

void ListPossibleCodes(CodeSpace space, const ScoredRow* rows, int row_count, std::vector<int>& possible) {
  const SpaceTables& t = TablesOf(space);
  possible.clear();
  const int total = CodeTotal(space);
  for (int c = 0; c < total; ++c) {
    bool fits = true;
    for (int r = 0; r < row_count && fits; ++r)
      fits = ScoreBin(t, rows[r].guess, c) == BinOfScore(rows[r].score);
    if (fits) possible.push_back(c);
  }
}

void PartitionByScore(CodeSpace space, int guess, const std::vector<int>& possible,
                      ScorePartition& partition) {
  const SpaceTables& t = TablesOf(space);
  std::fill(std::begin(partition.part), std::end(partition.part), 0);
  for (int c : possible) ++partition.part[ScoreOfBin(ScoreBin(t, guess, c))];
}

GuessWorth WorthOfGuess(CodeSpace space, int guess, const std::vector<int>& possible) {
  ScorePartition p;
  PartitionByScore(space, guess, possible, p);
  int64_t squares = 0;
  int worst = 0;
  for (int n : p.part) {
    squares += int64_t{n} * n;
    worst = std::max(worst, n);
  }
  const double mean =
      possible.empty() ? 0.0 : static_cast<double>(squares) / static_cast<double>(possible.size());
  return {mean, worst};
}

const char* HeuristicName(Heuristic heuristic) {
  switch (heuristic) {
    case Heuristic::ExpectedSize:
      return "expected size";
    case Heuristic::Entropy:
      return "entropy";
    case Heuristic::MostParts:
      return "most parts";
    case Heuristic::WorstCase:
      return "worst case";
  }
  return "";
}

namespace {

// The guess of `guesses` the heuristic ranks first, each split by score
// over the codes of `scored`.
int BestOfGuesses(CodeSpace space, Heuristic heuristic, const std::vector<int>& guesses,
                  const std::vector<int>& scored) {
  const SpaceTables& t = TablesOf(space);
  int best = -1;
  Rank best_rank{};
  bool best_possible = false;
  for (int g : guesses) {
    int parts[36] = {};
    for (int c : scored) ++parts[ScoreBin(t, g, c)];
    const Rank rank = RankOf(heuristic, parts);
    if (best >= 0 && best_rank < rank) continue;
    const bool is_possible = parts[space.holes * 6] > 0;
    // Guesses come in ascending order, so a tie keeps the lower one unless
    // only the new one could be the code.
    if (best >= 0 && rank == best_rank && (best_possible || !is_possible)) continue;
    best = g;
    best_rank = rank;
    best_possible = is_possible;
  }
  return best;
}

}  // namespace

int SearchBestGuess(CodeSpace space, Heuristic heuristic, const ScoredRow* rows, int row_count,
                    const std::vector<int>& possible) {
  // With one or two codes left, guessing the first of them is as good as
  // any guess can be, and the ranking below would choose it too.
  if (possible.size() <= 2) return possible.front();
  std::vector<int> guesses;
  ListDistinctGuesses(space, rows, row_count, guesses);
  return BestOfGuesses(space, heuristic, guesses, possible);
}

int SearchGuessWithin(CodeSpace space, Heuristic heuristic, const ScoredRow* rows, int row_count,
                      const std::vector<int>& possible, int64_t pairs) {
  if (possible.size() <= 2) return possible.front();
  std::vector<int> guesses;
  ListDistinctGuesses(space, rows, row_count, guesses);
  const auto n = static_cast<int64_t>(possible.size()), g = static_cast<int64_t>(guesses.size());
  if (g * n <= pairs) return BestOfGuesses(space, heuristic, guesses, possible);
  // At most 300 codes, picked evenly through the list, each guess is split
  // over; as many guesses as the pairs then allow, picked evenly too, and
  // the codes of the sample among them (the code itself is often best).
  const int64_t keep = std::min<int64_t>(n, 300);
  std::vector<int> sample, tried;
  sample.reserve(static_cast<std::size_t>(keep));
  for (int64_t i = 0; i < keep; ++i) sample.push_back(possible[static_cast<std::size_t>(i * n / keep)]);
  const int64_t try_guesses = std::max<int64_t>(pairs / keep, 1);
  for (int64_t i = 0; i < try_guesses && i < g; ++i)
    tried.push_back(guesses[static_cast<std::size_t>(i * g / std::min(try_guesses, g))]);
  tried.insert(tried.end(), sample.begin(), sample.end());
  std::sort(tried.begin(), tried.end());
  tried.erase(std::unique(tried.begin(), tried.end()), tried.end());
  return BestOfGuesses(space, heuristic, tried, sample);
}

void RankGuesses(CodeSpace space, Heuristic heuristic, const ScoredRow* rows, int row_count,
                 const std::vector<int>& possible, int count, std::vector<int>& ranked) {
  const SpaceTables& t = TablesOf(space);
  std::vector<int> guesses;
  ListDistinctGuesses(space, rows, row_count, guesses);
  struct Ranked {
    Rank rank;
    bool impossible;
    int guess;
    bool operator<(const Ranked& o) const {
      if (!(rank == o.rank)) return rank < o.rank;
      if (impossible != o.impossible) return !impossible;
      return guess < o.guess;
    }
  };
  std::vector<Ranked> all;
  all.reserve(guesses.size());
  for (int g : guesses) {
    int parts[36] = {};
    for (int c : possible) ++parts[ScoreBin(t, g, c)];
    all.push_back({RankOf(heuristic, parts), parts[space.holes * 6] == 0, g});
  }
  const auto keep = std::min(all.size(), static_cast<std::size_t>(std::max(count, 0)));
  std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(keep), all.end());
  ranked.clear();
  for (std::size_t i = 0; i < keep; ++i) ranked.push_back(all[i].guess);
}

Heuristic ExpertHeuristic(CodeSpace space) {
  // Measured by tools/solver/make_book --measure: the heuristic with the
  // lowest mean number of guesses over every code in each setting.
  static const Heuristic kChoice[2][3] = {
      {Heuristic::MostParts, Heuristic::Entropy, Heuristic::Entropy},
      {Heuristic::MostParts, Heuristic::MostParts, Heuristic::Entropy},
  };
  return kChoice[space.holes - 4][space.colors - 6];
}

int ExpertGuess(CodeSpace space, const ScoredRow* rows, int row_count, const std::vector<int>& possible) {
  const int from_book = BookGuess(space, rows, row_count);
  if (from_book >= 0) return from_book;
  // Every position of the expert's own that the book leaves out is searched
  // in far fewer pairs than this; a player's own position (the coach's) may
  // hold thousands of codes, and is then weighed against a sample of them
  // so that the suggestion stays quick (docs/solver.md).
  constexpr int64_t kLiveSearchPairs = 1000000;
  return SearchGuessWithin(space, ExpertHeuristic(space), rows, row_count, possible, kLiveSearchPairs);
}

int ExpertRowsToFind(CodeSpace space, int code) {
  ScoredRow rows[MaxRows * 2]{};
  std::vector<int> possible, narrowed;
  ListPossibleCodes(space, rows, 0, possible);
  const SpaceTables& t = TablesOf(space);
  const int16_t win = static_cast<int16_t>(10 * space.holes);
  for (int n = 0; n < MaxRows * 2; ++n) {
    const int guess = ExpertGuess(space, rows, n, possible);
    rows[n] = {guess, ScoreCodes(space, guess, code)};
    if (rows[n].score == win) return n + 1;
    narrowed.clear();
    const int bin = BinOfScore(rows[n].score);
    for (int c : possible)
      if (ScoreBin(t, guess, c) == bin) narrowed.push_back(c);
    possible.swap(narrowed);
  }
  return -1;
}

namespace {

void WalkPosition(CodeSpace space, GuessChooser choose, PositionVisitor visit, ScoredRow* rows, int row_count,
                  const std::vector<int>& possible, TreeFigures& figures) {
  const int guess = choose(space, rows, row_count, possible);
  if (visit) visit(space, rows, row_count, possible, guess);
  ++figures.positions;
  const SpaceTables& t = TablesOf(space);
  std::vector<int> parts[36];
  for (int c : possible) parts[ScoreBin(t, guess, c)].push_back(c);
  const int win = space.holes * 6;
  for (int b = 0; b < 36; ++b) {
    if (parts[b].empty()) continue;
    if (b == win) {
      figures.total_rows += row_count + 1;
      figures.worst_rows = std::max(figures.worst_rows, row_count + 1);
      continue;
    }
    // A strategy that can no longer tell its codes apart would never end.
    if (row_count + 1 >= 20) {
      figures.total_rows += 1000;
      figures.worst_rows = 1000;
      continue;
    }
    rows[row_count] = {guess, ScoreOfBin(b)};
    WalkPosition(space, choose, visit, rows, row_count + 1, parts[b], figures);
  }
}

}  // namespace

TreeFigures WalkStrategy(CodeSpace space, GuessChooser choose, PositionVisitor visit) {
  TreeFigures figures;
  ScoredRow rows[20]{};
  std::vector<int> all;
  ListPossibleCodes(space, rows, 0, all);
  WalkPosition(space, choose, visit, rows, 0, all, figures);
  return figures;
}

FirstRowFigures WalkFirstRows(CodeSpace space, GuessChooser choose) {
  FirstRowFigures figures;
  std::vector<int> all, left;
  ListPossibleCodes(space, nullptr, 0, all);
  for (int first = 0; first < CodeTotal(space); ++first) {
    // Colours in runs, 1 first and each new one the next.
    const Code code = CodeFromIndex(space, first);
    bool pattern = code[1] == 1;
    for (int h = 2, next = 2; h <= space.holes && pattern; ++h) {
      if (code[h] == next)
        ++next;
      else
        pattern = code[h] == code[h - 1];
    }
    if (!pattern) continue;
    ScorePartition split;
    PartitionByScore(space, first, all, split);
    for (int16_t score = 0; score < 10 * space.holes; ++score) {
      if (split.part[score] == 0) continue;
      const ScoredRow row{first, score};
      ListPossibleCodes(space, &row, 1, left);
      choose(space, &row, 1, left);
      ++figures.positions;
      figures.most_left = std::max(figures.most_left, static_cast<int>(left.size()));
    }
  }
  return figures;
}
