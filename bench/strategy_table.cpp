// The computer's strategy in Duel, played out: a random first guess, then a
// random entry of the list, narrowed after every score, until it finds the
// hidden code. Rows are not capped here, so the table shows how often ten
// rows would not have been enough.
#include <chrono>
#include <cstdio>

#include "bench/bench_setup.h"
#include "game/code_breaker.h"
#include "game/scoring.h"
#include "game/state.h"
#include "platform/run/runtime.h"

namespace {

struct StrategyFigures {
  long total_guesses = 0;
  int most_guesses = 0;
  int games_over_ten_rows = 0;
  int16_t largest_list = 0;
};

// Drawn as the game draws its codes: a colour 1..ColorCount in each hole in
// play, HoleUnused beyond.
Code RandomCodeOfSetting() {
  Code code{HoleUnused, HoleUnused, HoleUnused, HoleUnused, HoleUnused};
  for (int h = 1; h <= HoleCount; ++h) code[h] = static_cast<PegValue>(rtl::Random(ColorCount) + 1);
  return code;
}

int PlayOneGame(StrategyFigures& figures) {
  PlayerCode = RandomCodeOfSetting();
  ComputerGuess = RandomCodeOfSetting();
  const int16_t win = static_cast<int16_t>(10 * HoleCount);
  int16_t score = ScoreGuess(ComputerGuess, PlayerCode);
  BuildCandidates(ComputerGuess, score, CandidateCount);
  if (CandidateCount > figures.largest_list) figures.largest_list = CandidateCount;
  int guesses = 1;
  while (score != win) {
    ComputerGuess = CandidateList[rtl::Random(CandidateCount) + 1];
    score = ScoreGuess(ComputerGuess, PlayerCode);
    FilterCandidates(ComputerGuess, score, CandidateCount);
    ++guesses;
  }
  return guesses;
}

}  // namespace

void PrintStrategyTable(int games_per_setting, uint32_t seed) {
  std::printf("The computer's strategy, %d games per setting, seed %u\n", games_per_setting, seed);
  std::printf("%5s %7s %12s %12s %14s %13s %9s\n", "holes", "colours", "mean guesses", "most guesses",
              "over 10 rows %", "largest list", "seconds");
  const int16_t settings[][2] = {{4, 6}, {4, 7}, {4, 8}, {5, 6}, {5, 7}, {5, 8}};
  int setting_index = 0;
  for (const auto& setting : settings) {
    HoleCount = setting[0];
    ColorCount = setting[1];
    // Each setting from its own seed, so one line does not depend on the others.
    rtl::SetRandSeed(seed + static_cast<uint32_t>(setting_index++));
    StrategyFigures figures;
    auto start = std::chrono::steady_clock::now();
    for (int game = 0; game < games_per_setting; ++game) {
      int guesses = PlayOneGame(figures);
      figures.total_guesses += guesses;
      if (guesses > figures.most_guesses) figures.most_guesses = guesses;
      if (guesses > MaxRows) ++figures.games_over_ten_rows;
    }
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("%5d %7d %12.3f %12d %14.3f %13d %9.2f\n", HoleCount, ColorCount,
                static_cast<double>(figures.total_guesses) / games_per_setting, figures.most_guesses,
                100.0 * figures.games_over_ten_rows / games_per_setting, figures.largest_list,
                elapsed.count());
  }
  std::printf("\n");
  std::fflush(stdout);
}
