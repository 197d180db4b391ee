// The expert opponent played against every code of each setting at once (its
// whole strategy tree), with the slowest single guess on this machine.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "bench/bench_setup.h"
#include "game/solver.h"

namespace {

// Maxima over the guesses of one setting. They live at file scope because the callback given to
// WalkStrategy can return only the guess.
double SlowestGuessSeconds = 0;
double SlowestGuessCpuSeconds = 0;

// Returns ExpertGuess's answer unchanged, so timing does not alter the strategy tree being walked.
int TimedExpertGuess(CodeSpace space, const ScoredRow* rows, int row_count,
                     const std::vector<int>& possible) {
  const auto start = std::chrono::steady_clock::now();
  const std::clock_t cpu_start = std::clock();
  const int guess = ExpertGuess(space, rows, row_count, possible);
  const double cpu = static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  // The two maxima are kept apart and may come from different guesses: 40 ms elapsed with 10 ms of
  // processor time, then 30 with 25, leaves 40 and 25.
  if (took.count() > SlowestGuessSeconds) SlowestGuessSeconds = took.count();
  if (cpu > SlowestGuessCpuSeconds) SlowestGuessCpuSeconds = cpu;
  return guess;
}

// The coach's suggestion at a player's own position, off the book: after a
// first row of colours in runs, whatever it scored (WalkFirstRows).
void PrintSuggestionTime(CodeSpace space) {
  SlowestGuessSeconds = SlowestGuessCpuSeconds = 0;
  const FirstRowFigures f = WalkFirstRows(space, TimedExpertGuess);
  std::printf(
      "coach %dx%d slowest suggestion after a player's first row %.1f ms (%.1f ms of processor time), "
      "%d positions, up to %d codes left\n",
      space.holes, space.colors, 1000 * SlowestGuessSeconds, 1000 * SlowestGuessCpuSeconds, f.positions,
      f.most_left);
}

}  // namespace

void PrintExpertTable() {
  std::printf("The expert opponent over every code (exact)\n");
  const CodeSpace settings[] = {{4, 6}, {4, 7}, {4, 8}, {5, 6}, {5, 7}, {5, 8}};
  for (CodeSpace space : settings) {
    SlowestGuessSeconds = SlowestGuessCpuSeconds = 0;
    const TreeFigures f = WalkStrategy(space, TimedExpertGuess);
    std::printf(
        "expert %dx%d mean %.4f worst %d slowest guess %.1f ms (%.1f ms of processor time) %s, book of %d\n",
        space.holes, space.colors, f.MeanRows(space), f.worst_rows, 1000 * SlowestGuessSeconds,
        1000 * SlowestGuessCpuSeconds, HeuristicName(ExpertHeuristic(space)), OpeningBookSize(space));
  }
  for (CodeSpace space : settings) PrintSuggestionTime(space);
  std::printf("\n");
  std::fflush(stdout);
}
