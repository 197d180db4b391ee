// Measures the guess-ranking heuristics over every code of each setting and
// writes the expert's opening books.
//   make_book --measure [HxC ...]   exact mean and worst rows of each heuristic
//   make_book --exact HxC SECONDS   tries the exact search alone, writes nothing
//   make_book --exact-after HxC 1234 SECONDS   the same after that first
//       guess, each of its parts on its own
//   make_book DIR [HxC ...]         the books, DIR/expert-HxC.book (all six
//       settings when none is named): the expert's strategy tree, searched
//       exactly at 4 x 6 and by the lookahead elsewhere, and of it every
//       position where a fresh search would guess otherwise or score more
//       than 250,000 code pairs, and the first guess
// Four threads at most; the books come out the same byte for byte however
// the threads run.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/solver.h"
#include "tools/solver/book_search.h"

namespace {

Heuristic Measured;
int ChooseMeasured(CodeSpace space, const ScoredRow* rows, int row_count, const std::vector<int>& possible) {
  return SearchBestGuess(space, Measured, rows, row_count, possible);
}

const CodeSpace kSettings[] = {{4, 6}, {4, 7}, {4, 8}, {5, 6}, {5, 7}, {5, 8}};

bool ParseSetting(const char* text, CodeSpace& space) {
  return std::sscanf(text, "%dx%d", &space.holes, &space.colors) == 2 && space.holes >= 4 &&
         space.holes <= 5 && space.colors >= 6 && space.colors <= 8;
}

// The settings named from argv[2] on, all six when none is; false, after
// saying which, when one is not a setting.
bool ListSettings(int argc, char** argv, std::vector<CodeSpace>& settings) {
  for (int i = 2; i < argc; ++i) {
    CodeSpace s{};
    if (!ParseSetting(argv[i], s)) {
      std::fprintf(stderr, "make_book: not a setting: %s\n", argv[i]);
      return false;
    }
    settings.push_back(s);
  }
  if (settings.empty()) settings.assign(std::begin(kSettings), std::end(kSettings));
  return true;
}

int Measure(int argc, char** argv) {
  std::vector<CodeSpace> settings;
  if (!ListSettings(argc, argv, settings)) return 2;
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

// How each setting's tree is made: the exact search where it finishes in a
// few minutes, else the lookahead over this many of the heuristic's best
// guesses (the counts that gave the lowest means of 8, 16 and 32, 5 x 8
// tried at 8 alone for time). At 5 x 8 a code found after 7 rows costs 20
// rows more for each row beyond, so that the tree keeps every code within 7.
struct Method {
  bool exact;
  int candidates;
  int row_goal;
  int penalty;
};
Method MethodFor(CodeSpace space) {
  switch (space.holes * 10 + space.colors) {
    case 46:
      return {true, 8, 99, 0};
    case 47:
      return {false, 16, 99, 0};
    case 48:
    case 56:
      return {false, 32, 99, 0};
    case 57:
      return {false, 16, 99, 0};
    default:
      return {false, 8, 7, 20};
  }
}

constexpr int kThreads = 4;
constexpr int64_t kMinCost = 250000;

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void PutBytes(std::string& out, uint64_t v, int count) {
  for (int i = 0; i < count; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// Writes through a new file of our own beside the old, renamed into place.
bool WriteFileSafely(const std::string& path, const std::string& bytes) {
  std::string temp = path + ".XXXXXX";
  const int fd = mkstemp(temp.data());  // made anew, never through a link
  if (fd < 0 || fchmod(fd, 0644) != 0) {
    std::perror(temp.c_str());
    return false;
  }
  const bool written = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  if (close(fd) != 0 || !written || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::perror(path.c_str());
    unlink(temp.c_str());
    return false;
  }
  return true;
}

int WriteBook(const std::string& dir, CodeSpace space) {
  const Method method = MethodFor(space);
  const auto start = std::chrono::steady_clock::now();
  // The lookahead's tree bounds the exact search from above.
  BuiltTree tree = SearchLookaheadTree(space, method.candidates, method.row_goal, method.penalty, kThreads);
  if (method.exact) tree = SearchExactTree(space, tree.total_rows, 1800, kThreads);
  if (!tree.finished) {
    std::fprintf(stderr, "make_book: %dx%d: the exact search did not finish\n", space.holes, space.colors);
    return 1;
  }
  std::vector<std::pair<uint64_t, int>> kept;
  int differ = 0;
  for (const TreeNode& n : tree.nodes) {
    differ += !n.fresh_agrees;
    if (n.fresh_agrees && n.search_cost <= kMinCost && n.depth > 0) continue;
    kept.push_back({n.key, n.guess});
  }
  std::sort(kept.begin(), kept.end());
  for (std::size_t i = 1; i < kept.size(); ++i)
    if (kept[i].first == kept[i - 1].first) {
      std::fprintf(stderr, "make_book: %dx%d: two positions share a key\n", space.holes, space.colors);
      return 1;
    }
  // A position the expert reaches without the book must not find another's key.
  for (const TreeNode& n : tree.nodes) {
    auto at = std::lower_bound(kept.begin(), kept.end(), std::make_pair(n.key, -1));
    if (at != kept.end() && at->first == n.key && at->second != n.guess) {
      std::fprintf(stderr, "make_book: %dx%d: a key stands for two positions\n", space.holes, space.colors);
      return 1;
    }
  }
  std::string bytes = "CFB " + std::to_string(space.holes) + "x" + std::to_string(space.colors) + "\n";
  PutBytes(bytes, kept.size(), 4);
  for (const auto& [key, guess] : kept) {
    PutBytes(bytes, key, 8);
    PutBytes(bytes, static_cast<uint64_t>(guess), 2);
  }
  const std::string path =
      dir + "/expert-" + std::to_string(space.holes) + "x" + std::to_string(space.colors) + ".book";
  if (!WriteFileSafely(path, bytes)) return 1;
  std::fprintf(stderr,
               "%dx%d %s: mean %.4f worst %d (%lld rows), %zu positions, %d unlike a fresh search, "
               "%zu in the book (%zu bytes), %.1f s\n",
               space.holes, space.colors, method.exact ? "exact" : "lookahead",
               static_cast<double>(tree.total_rows) / CodeTotal(space), tree.worst_rows,
               static_cast<long long>(tree.total_rows), tree.nodes.size(), differ, kept.size(), bytes.size(),
               SecondsSince(start));
  return 0;
}

// The exact search of each part after one first guess, reported part by part.
int TryParts(const char* setting, const char* first, const char* seconds) {
  CodeSpace space{};
  if (!ParseSetting(setting, space)) return 2;
  Code code{};
  for (int h = 1; h <= space.holes; ++h) code[h] = static_cast<PegValue>(first[h - 1] - '0');
  const int guess = IndexFromCode(space, code);
  const auto start = std::chrono::steady_clock::now();
  const std::vector<PartResult> parts = SolveFirstGuessParts(space, guess, std::atof(seconds), kThreads);
  int64_t total = CodeTotal(space);
  bool all = true;
  for (const PartResult& p : parts) {
    std::printf("part of %d codes: %s %.1f s\n", p.codes,
                p.rows < 0 ? "not finished" : std::to_string(p.rows).c_str(), p.seconds);
    all = all && p.rows >= 0;
    total += std::max<int64_t>(p.rows, 0);
  }
  if (all)
    std::printf("after %s: %lld rows in all at best, mean %.4f", first, static_cast<long long>(total),
                static_cast<double>(total) / CodeTotal(space));
  std::printf("%s%.1f s\n", all ? ", " : "", SecondsSince(start));
  return all ? 0 : 1;
}

int TryExact(const char* setting, const char* seconds) {
  CodeSpace space{};
  if (!ParseSetting(setting, space)) return 2;
  const auto start = std::chrono::steady_clock::now();
  const Method method = MethodFor(space);
  const BuiltTree known =
      SearchLookaheadTree(space, method.candidates, method.row_goal, method.penalty, kThreads);
  std::printf("%dx%d lookahead: %lld rows in all, %.1f s\n", space.holes, space.colors,
              static_cast<long long>(known.total_rows), SecondsSince(start));
  std::fflush(stdout);
  const BuiltTree tree = SearchExactTree(space, known.total_rows, std::atof(seconds), kThreads);
  if (!tree.finished) {
    std::printf("%dx%d exact: not finished in %.1f s\n", space.holes, space.colors, SecondsSince(start));
    return 1;
  }
  std::printf("%dx%d exact: %lld rows in all, mean %.4f, worst %d, first guess %d, %.1f s\n", space.holes,
              space.colors, static_cast<long long>(tree.total_rows),
              static_cast<double>(tree.total_rows) / CodeTotal(space), tree.worst_rows,
              tree.nodes.front().guess, SecondsSince(start));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--measure") == 0) return Measure(argc, argv);
  if (argc == 4 && std::strcmp(argv[1], "--exact") == 0) return TryExact(argv[2], argv[3]);
  if (argc == 5 && std::strcmp(argv[1], "--exact-after") == 0) return TryParts(argv[2], argv[3], argv[4]);
  if (argc < 2 || argv[1][0] == '-') {
    std::fprintf(
        stderr,
        "usage: make_book --measure [HxC ...] | --exact HxC SECONDS | --exact-after HxC CODE SECONDS | "
        "DIR [HxC ...]\n");
    return 2;
  }
  std::vector<CodeSpace> settings;
  if (!ListSettings(argc, argv, settings)) return 2;
  for (CodeSpace space : settings)
    if (WriteBook(argv[1], space) != 0) return 1;
  return 0;
}
