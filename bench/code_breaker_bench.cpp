// Timings of the rules: one scoring, the full search after the first guess
// (with its progress squares drawn where the game draws them) and one
// narrowing of a full list.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "game/code_breaker.h"
#include "game/scoring.h"
#include "game/state.h"

namespace {

void UseSetting(const benchmark::State& state) {
  HoleCount = static_cast<int16_t>(state.range(0));
  ColorCount = static_cast<int16_t>(state.range(1));
}

Code RandomCode(std::mt19937& rng, int holes, int colors) {
  Code code{1, 1, 1, 1, 1};
  for (int h = 1; h <= holes; ++h) code[h] = static_cast<PegValue>(1 + rng() % colors);
  return code;
}

void BM_ScoreGuess(benchmark::State& state) {
  UseSetting(state);
  // Varied pairs, so neither the branches nor the compiler see one case.
  constexpr int kPairs = 4096;
  std::mt19937 rng(7);
  std::vector<Code> guesses, codes;
  for (int k = 0; k < kPairs; ++k) {
    guesses.push_back(RandomCode(rng, HoleCount, ColorCount));
    codes.push_back(RandomCode(rng, HoleCount, ColorCount));
  }
  int k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ScoreGuess(guesses[k], codes[k]));
    k = (k + 1) & (kPairs - 1);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScoreGuess)->ArgNames({"holes", "colours"})->Args({4, 6})->Args({5, 8});

// The worst first guess: one colour everywhere, scoring 0, which keeps the
// most codes. Every code of the setting is scored once per call.
void BM_BuildCandidates(benchmark::State& state) {
  UseSetting(state);
  const Code guess{1, 1, 1, 1, 1};
  for (auto _ : state) {
    BuildCandidates(guess, 0, CandidateCount);
    benchmark::DoNotOptimize(CandidateCount);
  }
  int64_t codes = 1;
  for (int h = 0; h < HoleCount; ++h) codes *= ColorCount;
  state.SetItemsProcessed(state.iterations() * codes);
  state.counters["list"] = CandidateCount;
}
BENCHMARK(BM_BuildCandidates)
    ->ArgNames({"holes", "colours"})
    ->ArgsProduct({{4, 5}, {6, 7, 8}})
    ->Unit(benchmark::kMicrosecond);

// A full list (the worst first guess's) narrowed by a second guess; the list
// is laid back between calls with the clock stopped.
void BM_FilterCandidates(benchmark::State& state) {
  UseSetting(state);
  BuildCandidates(Code{1, 1, 1, 1, 1}, 0, CandidateCount);
  const int16_t full = CandidateCount;
  std::vector<Code> saved(CandidateList.items, CandidateList.items + full);
  const Code player = CandidateList[full / 2 + 1];
  const Code guess{2, 3, 4, 5, 6};
  const int16_t score = ScoreGuess(guess, player);
  for (auto _ : state) {
    state.PauseTiming();
    std::memcpy(CandidateList.items, saved.data(), saved.size() * sizeof(Code));
    CandidateCount = full;
    state.ResumeTiming();
    FilterCandidates(guess, score, CandidateCount);
    benchmark::DoNotOptimize(CandidateCount);
  }
  state.SetItemsProcessed(state.iterations() * full);
  state.counters["list"] = full;
  state.counters["kept"] = CandidateCount;
}
BENCHMARK(BM_FilterCandidates)
    ->ArgNames({"holes", "colours"})
    ->Args({4, 6})
    ->Args({5, 8})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
