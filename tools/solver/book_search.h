// The book maker's two searches for the expert's strategy tree: an exact
// one (the fewest rows in all over every code) and, where that would take
// too long, a lookahead that weighs the heuristic's best few guesses by
// playing the heuristic out below each of them.
#pragma once

#include <cstdint>
#include <vector>

#include "game/solver.h"

// One position of a strategy tree: its book key, the guess there, and
// whether a fresh search by the expert's heuristic makes that guess too.
struct TreeNode {
  uint64_t key;
  int guess;
  bool fresh_agrees;
  int64_t search_cost;  // the fresh search's code pairs
  int depth;
};

struct BuiltTree {
  std::vector<TreeNode> nodes;  // every position with three codes or more
  int64_t total_rows = 0;
  int worst_rows = 0;
  bool finished = true;  // false when the exact search ran out of time
};

// The fresh search's cost: every distinct guess scored against every code left.
int64_t SearchCost(CodeSpace space, const ScoredRow* rows, int row_count, const std::vector<int>& possible);

// The exact search: a branch and bound over guesses with a memo of the code
// sets solved and a lower bound from the set's size, bounded above by a
// tree known to need `known_total` rows. Gives up after `seconds`
// (finished false). `threads` share out the first guesses.
BuiltTree SearchExactTree(CodeSpace space, int64_t known_total, double seconds, int threads);

// The lookahead: at each position the heuristic's best `candidates` guesses
// (with the best few of every other heuristic) are each played out with
// the heuristic below, and the one that needs the fewest rows in all is
// kept; a code found after more than `row_goal` rows counts `penalty`
// rows more for each row beyond.
BuiltTree SearchLookaheadTree(CodeSpace space, int candidates, int row_goal, int penalty, int threads);

// The exact search of each part the first guess splits the codes into, on
// its own (for a report: the fewest rows each needs, -1 when out of time).
struct PartResult {
  int codes;
  int64_t rows;
  double seconds;
};
std::vector<PartResult> SolveFirstGuessParts(CodeSpace space, int first_guess, double seconds, int threads);
