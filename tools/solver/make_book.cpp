// Measures the guess-ranking heuristics over every code of each setting and
// writes the expert's opening book.
//   make_book --measure [HxC ...]   exact mean and worst rows of each heuristic
//   make_book OUT.cpp [MIN_COST]    the book: every position of the expert's
//       strategy whose fresh search scores more than MIN_COST code pairs, the
//       first guess of each setting
//       (default 250,000), with the positions on the way to them
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/solver.h"

namespace {

Heuristic Measured;
int ChooseMeasured(CodeSpace space, const ScoredRow* rows, int row_count, const std::vector<int>& possible) {
  return SearchBestGuess(space, Measured, rows, row_count, possible);
}
int ChooseExpertFresh(CodeSpace space, const ScoredRow* rows, int row_count,
                      const std::vector<int>& possible) {
  return SearchBestGuess(space, ExpertHeuristic(space), rows, row_count, possible);
}

struct Node {
  uint64_t path;
  int depth;
  int guess;
  int64_t cost;
};
std::vector<Node> Nodes;
double LongestSearchSeconds = 0;

// The fresh search's cost: every distinct guess scored against every code left.
int64_t SearchCost(CodeSpace space, const ScoredRow* rows, int row_count, const std::vector<int>& possible) {
  if (possible.size() <= 2) return 0;
  unsigned used = 0;
  for (int r = 0; r < row_count; ++r) {
    Code g = CodeFromIndex(space, rows[r].guess);
    for (int h = 1; h <= space.holes; ++h) used |= 1u << g[h];
  }
  // Count the distinct guesses the way the search makes them.
  int64_t guesses = 0;
  const int total = CodeTotal(space);
  for (int i = 0; i < total; ++i) {
    Code g = CodeFromIndex(space, i);
    unsigned brought = used;
    bool distinct = true;
    for (int h = 1; h <= space.holes && distinct; ++h) {
      if (brought & (1u << g[h])) continue;
      unsigned lowest = 1;
      while (brought & (1u << lowest)) ++lowest;
      distinct = g[h] == lowest;
      brought |= 1u << g[h];
    }
    guesses += distinct;
  }
  return guesses * static_cast<int64_t>(possible.size());
}

void NotePosition(CodeSpace space, const ScoredRow* rows, int row_count, const std::vector<int>& possible,
                  int guess) {
  Nodes.push_back(
      {BookPath(space, rows, row_count), row_count, guess, SearchCost(space, rows, row_count, possible)});
}

int ChooseAndTime(CodeSpace space, const ScoredRow* rows, int row_count, const std::vector<int>& possible) {
  auto start = std::chrono::steady_clock::now();
  int g = ChooseExpertFresh(space, rows, row_count, possible);
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (s > LongestSearchSeconds) LongestSearchSeconds = s;
  return g;
}

const CodeSpace kSettings[] = {{4, 6}, {4, 7}, {4, 8}, {5, 6}, {5, 7}, {5, 8}};

bool ParseSetting(const char* text, CodeSpace& space) {
  return std::sscanf(text, "%dx%d", &space.holes, &space.colors) == 2 && space.holes >= 4 &&
         space.holes <= 5 && space.colors >= 6 && space.colors <= 8;
}

int Measure(int argc, char** argv) {
  std::vector<CodeSpace> settings;
  for (int i = 2; i < argc; ++i) {
    CodeSpace s{};
    if (!ParseSetting(argv[i], s)) {
      std::fprintf(stderr, "make_book: not a setting: %s\n", argv[i]);
      return 2;
    }
    settings.push_back(s);
  }
  if (settings.empty()) settings.assign(std::begin(kSettings), std::end(kSettings));
  for (CodeSpace space : settings) {
    for (int h = 0; h < HeuristicCount; ++h) {
      Measured = static_cast<Heuristic>(h);
      auto start = std::chrono::steady_clock::now();
      TreeFigures f = WalkStrategy(space, ChooseMeasured);
      double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      std::printf("%dx%d %-13s mean %.4f worst %d positions %lld seconds %.1f\n", space.holes, space.colors,
                  HeuristicName(Measured), f.MeanRows(space), f.worst_rows,
                  static_cast<long long>(f.positions), s);
      std::fflush(stdout);
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--measure") == 0) return Measure(argc, argv);
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: make_book --measure [HxC ...] | make_book OUT.cpp [MIN_COST]\n");
    return 2;
  }
  const int64_t min_cost = argc == 3 ? std::atoll(argv[2]) : 250000;
  std::vector<BookEntry> book;
  for (CodeSpace space : kSettings) {
    Nodes.clear();
    LongestSearchSeconds = 0;
    TreeFigures f = WalkStrategy(space, ChooseAndTime, NotePosition);
    // A position goes in when it or a position below it is slow to search.
    std::vector<uint64_t> wanted;
    for (const Node& n : Nodes) {
      // The first guess always, so that every setting opens from the book.
      if (n.cost <= min_cost && n.depth > 0) continue;
      for (int d = 0; d <= n.depth; ++d)
        wanted.push_back(d == 0 ? 0 : n.path & ((uint64_t{1} << (6 * d)) - 1));
    }
    int64_t slowest_left = 0;
    int kept = 0;
    for (const Node& n : Nodes) {
      bool in = false;
      for (uint64_t w : wanted) in = in || w == n.path;
      if (in) {
        book.push_back({n.path, static_cast<uint16_t>(n.guess), static_cast<uint8_t>(space.holes),
                        static_cast<uint8_t>(space.colors)});
        ++kept;
      } else if (n.cost > slowest_left) {
        slowest_left = n.cost;
      }
    }
    std::fprintf(stderr,
                 "%dx%d %s: mean %.4f worst %d, %lld positions, %d in the book, largest search left %lld, "
                 "slowest search %.3f s\n",
                 space.holes, space.colors, HeuristicName(ExpertHeuristic(space)), f.MeanRows(space),
                 f.worst_rows, static_cast<long long>(f.positions), kept,
                 static_cast<long long>(slowest_left), LongestSearchSeconds);
  }
  std::sort(book.begin(), book.end(), [](const BookEntry& a, const BookEntry& b) {
    if (a.holes != b.holes) return a.holes < b.holes;
    if (a.colors != b.colors) return a.colors < b.colors;
    return a.path < b.path;
  });
  FILE* out = std::fopen(argv[1], "w");
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  std::fprintf(out, "// Made by tools/solver/make_book (minimum cost %lld); do not edit.\n",
               static_cast<long long>(min_cost));
  std::fprintf(
      out, "#include \"game/solver.h\"\n\n// clang-format off\n// scores so far, guess, holes, colours\n");
  std::fprintf(out, "const BookEntry OpeningBook[] = {\n");
  for (const BookEntry& e : book)
    std::fprintf(out, "    {0x%llxu, %d, %d, %d},\n", static_cast<unsigned long long>(e.path), e.guess,
                 e.holes, e.colors);
  std::fprintf(out, "};\n// clang-format on\nconst int OpeningBookSize = %d;\n",
               static_cast<int>(book.size()));
  return std::fclose(out) == 0 ? 0 : 1;
}
