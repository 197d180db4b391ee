// The lookahead: each of the heuristic's best few guesses at a position is
// played out with the heuristic below it, over every code still possible,
// and the one that finds them in the fewest rows in all is kept. A tree
// made so never needs more rows than the heuristic's own: the heuristic's
// guess is always among those weighed.
#include <algorithm>
#include <atomic>
#include <thread>

#include "tools/solver/book_search.h"

namespace {

struct Lookahead {
  CodeSpace space;
  Heuristic heuristic;
  int candidates;
  int row_goal;
  int penalty;
  int threads;

  // What a code found in `rows` rows costs.
  int64_t CostOfRows(int rows) const { return rows + int64_t{penalty} * std::max(0, rows - row_goal); }

  void Split(int guess, const std::vector<int>& codes, std::vector<int> (&by_score)[56]) const {
    for (std::vector<int>& part : by_score) part.clear();
    for (int c : codes) by_score[ScoreCodes(space, guess, c)].push_back(c);
  }

  // The cost of finding every code of `codes` with the heuristic from here,
  // `depth` rows already played; `guess` (if not -1) is played first.
  int64_t PlayOut(const std::vector<int>& codes, ScoredRow* rows, int depth, int guess) const {
    if (codes.size() == 1) return CostOfRows(depth + 1);
    if (guess < 0) guess = SearchBestGuess(space, heuristic, rows, depth, codes);
    std::vector<int> by_score[56];
    Split(guess, codes, by_score);
    int64_t cost = 0;
    for (int16_t s = 0; s < 56; ++s) {
      if (by_score[s].empty()) continue;
      if (s == 10 * space.holes) {
        cost += CostOfRows(depth + 1);
      } else if (depth >= 18) {
        cost += 1000 * static_cast<int64_t>(by_score[s].size());  // a guess that tells nothing apart
      } else {
        rows[depth] = {guess, s};
        cost += PlayOut(by_score[s], rows, depth + 1, -1);
      }
    }
    return cost;
  }

  // The guess kept at a position: the heuristic's own unless another of
  // the best few plays out cheaper.
  int Choose(const std::vector<int>& codes, const ScoredRow* rows, int depth) const {
    const int fresh = SearchBestGuess(space, heuristic, rows, depth, codes);
    if (codes.size() <= 2) return fresh;
    std::vector<int> weighed{fresh}, ranked;
    for (int h = 0; h < HeuristicCount; ++h) {
      const auto other = static_cast<Heuristic>(h);
      RankGuesses(space, other, rows, depth, codes, other == heuristic ? candidates : 2, ranked);
      for (int g : ranked)
        if (std::find(weighed.begin(), weighed.end(), g) == weighed.end()) weighed.push_back(g);
    }
    std::vector<int64_t> cost(weighed.size());
    auto weigh = [&](std::size_t k) {
      ScoredRow own[20];
      std::copy(rows, rows + depth, own);
      cost[k] = PlayOut(codes, own, depth, weighed[k]);
    };
    // The large positions' playouts share the threads.
    if (codes.size() >= 400 && threads > 1) {
      std::atomic<std::size_t> next{0};
      std::vector<std::thread> pool;
      for (int t = 0; t < threads; ++t)
        pool.emplace_back([&]() {
          for (std::size_t k; (k = next++) < weighed.size();) weigh(k);
        });
      for (std::thread& t : pool) t.join();
    } else {
      for (std::size_t k = 0; k < weighed.size(); ++k) weigh(k);
    }
    std::size_t best = 0;
    for (std::size_t k = 1; k < weighed.size(); ++k)
      if (cost[k] < cost[best]) best = k;
    return weighed[best];
  }

  void Build(const std::vector<int>& codes, ScoredRow* rows, int depth, BuiltTree& tree) const {
    const int guess = Choose(codes, rows, depth);
    if (codes.size() >= 3) {
      const int fresh = SearchBestGuess(space, ExpertHeuristic(space), rows, depth, codes);
      tree.nodes.push_back(
          {BookKey(space, rows, depth), guess, fresh == guess, SearchCost(space, rows, depth, codes), depth});
    }
    std::vector<int> by_score[56];
    Split(guess, codes, by_score);
    for (int16_t s = 0; s < 56; ++s) {
      if (by_score[s].empty()) continue;
      if (s == 10 * space.holes) {
        tree.total_rows += depth + 1;
        tree.worst_rows = std::max(tree.worst_rows, depth + 1);
        continue;
      }
      rows[depth] = {guess, s};
      Build(by_score[s], rows, depth + 1, tree);
    }
  }
};

}  // namespace

int64_t SearchCost(CodeSpace space, const ScoredRow* rows, int row_count, const std::vector<int>& possible) {
  if (possible.size() <= 2) return 0;
  unsigned used = 0;
  for (int r = 0; r < row_count; ++r) {
    const Code g = CodeFromIndex(space, rows[r].guess);
    for (int h = 1; h <= space.holes; ++h) used |= 1u << g[h];
  }
  // Count the distinct guesses the way the search makes them.
  int64_t guesses = 0;
  for (int i = 0; i < CodeTotal(space); ++i) {
    const Code g = CodeFromIndex(space, i);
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

BuiltTree SearchLookaheadTree(CodeSpace space, int candidates, int row_goal, int penalty, int threads) {
  // The searches' shared tables are filled before any thread reads them.
  std::vector<int> all;
  ListPossibleCodes(space, nullptr, 0, all);
  for (int h = 0; h < HeuristicCount; ++h) SearchBestGuess(space, static_cast<Heuristic>(h), nullptr, 0, all);
  const Lookahead look{space, ExpertHeuristic(space), candidates, row_goal, penalty, threads};
  BuiltTree tree;
  ScoredRow rows[20]{};
  const int first = look.Choose(all, rows, 0);
  tree.nodes.push_back({BookKey(space, rows, 0), first,
                        first == SearchBestGuess(space, ExpertHeuristic(space), rows, 0, all),
                        SearchCost(space, rows, 0, all), 0});
  // The first guess's parts, each a tree of its own, share out the threads;
  // each comes out the same however they run.
  std::vector<std::vector<int>> parts;
  std::vector<int16_t> scores;
  std::vector<int> by_score[56];
  look.Split(first, all, by_score);
  for (int16_t s = 0; s < 56; ++s) {
    if (by_score[s].empty()) continue;
    if (s == 10 * space.holes) {
      tree.total_rows += 1;
      tree.worst_rows = std::max(tree.worst_rows, 1);
      continue;
    }
    parts.push_back(by_score[s]);
    scores.push_back(s);
  }
  std::vector<BuiltTree> below(parts.size());
  // The largest parts first, so that no thread is left with one at the end.
  std::vector<std::size_t> order(parts.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return parts[a].size() > parts[b].size(); });
  std::atomic<std::size_t> next{0};
  Lookahead alone = look;
  alone.threads = 1;
  auto work = [&]() {
    for (std::size_t i; (i = next++) < parts.size();) {
      const std::size_t k = order[i];
      ScoredRow own[20]{};
      own[0] = {first, scores[k]};
      alone.Build(parts[k], own, 1, below[k]);
    }
  };
  std::vector<std::thread> pool;
  for (int t = 0; t < std::max(threads, 1); ++t) pool.emplace_back(work);
  for (std::thread& t : pool) t.join();
  for (const BuiltTree& b : below) {
    tree.nodes.insert(tree.nodes.end(), b.nodes.begin(), b.nodes.end());
    tree.total_rows += b.total_rows;
    tree.worst_rows = std::max(tree.worst_rows, b.worst_rows);
  }
  return tree;
}
