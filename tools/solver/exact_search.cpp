// The exact search for the strategy with the fewest rows in all: at each set
// of codes still possible, every distinct guess, ordered by a lower bound on
// what it can reach, is played out until the bound shows it cannot beat the
// best so far. The solved sets are kept (keyed by their codes alone: which
// guesses led there does not change what they cost).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <unordered_map>

#include "tools/solver/book_search.h"

namespace {

constexpr int64_t kUnbounded = int64_t{1} << 50;

struct Memo {
  int64_t exact = -1;  // the fewest rows in all, once known
  int64_t lower = 0;   // else what it is known to need at least
  int guess = -1;
};

class ExactSearch {
 public:
  ExactSearch(CodeSpace space, std::chrono::steady_clock::time_point deadline, const std::atomic<bool>* stop)
      : space_(space), total_(CodeTotal(space)), deadline_(deadline), stop_(stop) {
    win_ = static_cast<uint8_t>(10 * space.holes);
    // Of the scores a guess can get, all but the win and "one short, one
    // white" (impossible) can each lead to a part.
    branches_ = space.holes == 4 ? 13 : 19;
    table_.resize(static_cast<std::size_t>(total_) * static_cast<std::size_t>(total_));
    for (int g = 0; g < total_; ++g)
      for (int c = 0; c < total_; ++c) table_[Cell(g, c)] = static_cast<uint8_t>(ScoreCodes(space, g, c));
    colours_.resize(static_cast<std::size_t>(total_));
    digits_.resize(static_cast<std::size_t>(total_));
    for (int i = 0; i < total_; ++i) {
      const Code code = CodeFromIndex(space, i);
      unsigned mask = 0;
      for (int h = 1; h <= space.holes; ++h) mask |= 1u << (code[h] - 1);
      colours_[static_cast<std::size_t>(i)] = mask;
      digits_[static_cast<std::size_t>(i)] = code;
    }
  }

  bool OutOfTime() const { return out_of_time_; }

  // The fewest rows in all that find every code of `codes`, the guess now
  // counted, when that is below `bound`; else a figure of at least `bound`
  // that it is known to need.
  int64_t Solve(const std::vector<int>& codes, unsigned used, int64_t bound) {
    const int n = static_cast<int>(codes.size());
    if (n <= 2) return n == 1 ? 1 : 3;
    if (out_of_time_ || (++calls_ % 4096 == 0 && TimeIsUp())) {
      out_of_time_ = true;
      return kUnbounded;
    }
    Memo& known = memo_[KeyOf(codes)];
    if (known.exact >= 0) return known.exact;
    if (known.lower >= bound) return known.lower;
    struct Candidate {
      int64_t floor;
      int guess;
    };
    std::vector<Candidate> candidates;
    int sizes[56];
    for (int g : DistinctGuesses(used)) {
      std::fill(std::begin(sizes), std::end(sizes), 0);
      const std::size_t row = static_cast<std::size_t>(g) * static_cast<std::size_t>(total_);
      for (int c : codes) ++sizes[table_[row + static_cast<std::size_t>(c)]];
      int64_t floor = n;
      bool splits = true;
      for (int s = 0; s < 56; ++s) {
        if (sizes[s] == 0 || s == win_) continue;
        if (sizes[s] == n) splits = false;
        floor += LeastRows(sizes[s]);
      }
      if (splits) candidates.push_back({floor, g});
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
      return a.floor != b.floor ? a.floor < b.floor : a.guess < b.guess;
    });
    int64_t best = bound;
    int best_guess = -1;
    std::vector<std::vector<int>> parts;
    for (const Candidate& cand : candidates) {
      if (cand.floor >= best) break;
      SplitBy(cand.guess, codes, parts);
      const unsigned now_used = used | colours_[static_cast<std::size_t>(cand.guess)];
      int64_t sum = n, rest = cand.floor - n;
      bool beaten = false;
      for (const std::vector<int>& part : parts) {
        rest -= LeastRows(static_cast<int>(part.size()));
        sum += Solve(part, now_used, best - sum - rest);
        if (out_of_time_) return kUnbounded;
        if (sum + rest >= best) {
          beaten = true;
          break;
        }
      }
      if (!beaten) {
        best = sum;
        best_guess = cand.guess;
      }
    }
    Memo& entry = memo_[KeyOf(codes)];  // the map may have grown meanwhile
    if (best_guess >= 0) {
      entry.exact = best;
      entry.guess = best_guess;
    } else {
      entry.lower = std::max(entry.lower, bound);
    }
    return best;
  }

  // The guess the solved set `codes` is best met with.
  int GuessFor(const std::vector<int>& codes) {
    if (codes.size() <= 2) return codes.front();
    return memo_.at(KeyOf(codes)).guess;
  }

  // The parts (largest first, then by score) a guess splits `codes` into,
  // leaving out the code it finds.
  void SplitBy(int guess, const std::vector<int>& codes, std::vector<std::vector<int>>& parts) const {
    std::vector<int> by_score[56];
    const std::size_t row = static_cast<std::size_t>(guess) * static_cast<std::size_t>(total_);
    for (int c : codes) by_score[table_[row + static_cast<std::size_t>(c)]].push_back(c);
    parts.clear();
    for (int s = 0; s < 56; ++s)
      if (!by_score[s].empty() && s != win_) parts.push_back(std::move(by_score[s]));
    std::stable_sort(parts.begin(), parts.end(), [](const std::vector<int>& a, const std::vector<int>& b) {
      return a.size() > b.size();
    });
  }

  int16_t ScoreOf(int guess, int code) const { return table_[Cell(guess, code)]; }
  unsigned ColoursOf(int code) const { return colours_[static_cast<std::size_t>(code)]; }

 private:
  std::size_t Cell(int g, int c) const {
    return static_cast<std::size_t>(g) * static_cast<std::size_t>(total_) + static_cast<std::size_t>(c);
  }

  bool TimeIsUp() const { return (stop_ && stop_->load()) || std::chrono::steady_clock::now() > deadline_; }

  // At best one code is found by this row, `branches_` by the next, their
  // square by the one after, and so on.
 public:
  int64_t LeastRows(int n) const {
    int64_t rows = 0, level = 1, width = 1;
    while (n > 0) {
      const int64_t here = std::min<int64_t>(n, width);
      rows += here * level;
      n -= static_cast<int>(here);
      width *= branches_;
      ++level;
    }
    return rows;
  }

 private:
  static uint64_t KeyOf(const std::vector<int>& codes) {
    uint64_t h = 0x9e3779b97f4a7c15ull ^ codes.size();
    for (int c : codes) {
      h ^= static_cast<uint64_t>(c) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
      h *= 0xff51afd7ed558ccdull;
    }
    return h ^ (h >> 29);
  }

  // Of each family of guesses that differ only in which colours no row has
  // used they bring in, the one that brings them in lowest first.
  const std::vector<int>& DistinctGuesses(unsigned used) {
    std::vector<int>& list = distinct_[used];
    if (!list.empty()) return list;
    for (int i = 0; i < total_; ++i) {
      unsigned brought = used;
      bool distinct = true;
      for (int h = 1; h <= space_.holes && distinct; ++h) {
        const unsigned colour = static_cast<unsigned>(digits_[static_cast<std::size_t>(i)][h] - 1);
        if (brought & (1u << colour)) continue;
        unsigned lowest = 0;
        while (brought & (1u << lowest)) ++lowest;
        distinct = colour == lowest;
        brought |= 1u << colour;
      }
      if (distinct) list.push_back(i);
    }
    return list;
  }

  CodeSpace space_;
  int total_;
  uint8_t win_ = 0;
  int branches_ = 13;
  std::vector<uint8_t> table_;
  std::vector<unsigned> colours_;
  std::vector<Code> digits_;
  std::unordered_map<unsigned, std::vector<int>> distinct_;
  std::unordered_map<uint64_t, Memo> memo_;
  std::chrono::steady_clock::time_point deadline_;
  const std::atomic<bool>* stop_;
  int64_t calls_ = 0;
  bool out_of_time_ = false;
};

// Writes the solved tree below a position into `tree`.
void EmitTree(ExactSearch& search, CodeSpace space, const std::vector<int>& codes, ScoredRow* rows, int depth,
              int first_guess, BuiltTree& tree) {
  const int guess = first_guess >= 0 ? first_guess : search.GuessFor(codes);
  if (codes.size() >= 3) {
    const int fresh = SearchBestGuess(space, ExpertHeuristic(space), rows, depth, codes);
    tree.nodes.push_back(
        {BookKey(space, rows, depth), guess, fresh == guess, SearchCost(space, rows, depth, codes), depth});
  }
  std::vector<int> by_score[56];
  for (int c : codes) by_score[search.ScoreOf(guess, c)].push_back(c);
  for (int16_t s = 0; s < 56; ++s) {
    if (by_score[s].empty()) continue;
    if (s == 10 * space.holes) {
      tree.total_rows += depth + 1;
      tree.worst_rows = std::max(tree.worst_rows, depth + 1);
      continue;
    }
    rows[depth] = {guess, s};
    EmitTree(search, space, by_score[s], rows, depth + 1, -1, tree);
  }
}

}  // namespace

BuiltTree SearchExactTree(CodeSpace space, int64_t known_total, double seconds, int threads) {
  const auto deadline =
      std::chrono::steady_clock::now() +
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
  std::vector<int> all;
  ListPossibleCodes(space, nullptr, 0, all);
  // The first guesses that differ: one per pattern of repeated colours.
  std::vector<int> openings;
  for (int i = 0; i < CodeTotal(space); ++i) {
    const Code code = CodeFromIndex(space, i);
    bool canonical = true;
    int next = 1;
    for (int h = 1; h <= space.holes && canonical; ++h) {
      if (code[h] == next)
        ++next;
      else if (code[h] > next || (h > 1 && code[h] < code[h - 1]))
        canonical = false;
    }
    if (canonical) openings.push_back(i);
  }
  // Each opening solved on its own, a search of its own per thread, so that
  // the result is the same however the threads run; an opening that cannot
  // beat the tree already known is left as soon as that shows.
  const int64_t bound = known_total + 1;
  std::vector<int64_t> cost(openings.size(), kUnbounded);
  std::vector<std::unique_ptr<ExactSearch>> searches(openings.size());
  std::atomic<int> next{0};
  std::atomic<bool> stop{false};
  auto work = [&]() {
    for (int k; (k = next++) < static_cast<int>(openings.size());) {
      auto search = std::make_unique<ExactSearch>(space, deadline, &stop);
      std::vector<std::vector<int>> parts;
      search->SplitBy(openings[static_cast<std::size_t>(k)], all, parts);
      int64_t sum = static_cast<int64_t>(all.size()), rest = 0;
      const unsigned used = search->ColoursOf(openings[static_cast<std::size_t>(k)]);
      for (const std::vector<int>& part : parts) rest += search->LeastRows(static_cast<int>(part.size()));
      bool beaten = false;
      for (const std::vector<int>& part : parts) {
        rest -= search->LeastRows(static_cast<int>(part.size()));
        sum += search->Solve(part, used, bound - sum - rest);
        if (search->OutOfTime() || sum + rest >= bound) {
          beaten = true;
          break;
        }
      }
      if (search->OutOfTime()) {
        stop = true;
        continue;
      }
      if (beaten) continue;
      cost[static_cast<std::size_t>(k)] = sum;
      searches[static_cast<std::size_t>(k)] = std::move(search);
    }
  };
  std::vector<std::thread> pool;
  for (int t = 0; t < std::max(threads, 1); ++t) pool.emplace_back(work);
  for (std::thread& t : pool) t.join();
  BuiltTree tree;
  if (stop) {
    tree.finished = false;
    return tree;
  }
  std::size_t best = 0;
  for (std::size_t k = 1; k < openings.size(); ++k)
    if (cost[k] < cost[best]) best = k;
  if (cost[best] == kUnbounded) {
    tree.finished = false;  // the known tree was not one: cannot be
    return tree;
  }
  ScoredRow rows[20]{};
  EmitTree(*searches[best], space, all, rows, 0, openings[best], tree);
  return tree;
}

std::vector<PartResult> SolveFirstGuessParts(CodeSpace space, int first_guess, double seconds, int threads) {
  const auto deadline =
      std::chrono::steady_clock::now() +
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
  std::vector<int> all;
  ListPossibleCodes(space, nullptr, 0, all);
  std::vector<std::vector<int>> parts;
  ExactSearch(space, deadline, nullptr).SplitBy(first_guess, all, parts);
  std::vector<PartResult> results(parts.size());
  std::atomic<std::size_t> next{0};
  auto work = [&]() {
    for (std::size_t k; (k = next++) < parts.size();) {
      const auto start = std::chrono::steady_clock::now();
      ExactSearch search(space, deadline, nullptr);
      const int64_t rows = search.Solve(parts[k], search.ColoursOf(first_guess), kUnbounded);
      results[k] = {static_cast<int>(parts[k].size()), search.OutOfTime() ? -1 : rows,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
    }
  };
  std::vector<std::thread> pool;
  for (int t = 0; t < std::max(threads, 1); ++t) pool.emplace_back(work);
  for (std::thread& t : pool) t.join();
  return results;
}
