// The benchmark program: the strategy table first, then the timings.
// --table_games=N sets the games per setting (0 skips the table),
// --table_seed=S the seed; every other argument goes to the benchmark library.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/bench_setup.h"
#include "game/state.h"
#include "input/mouse.h"
#include "input/pointer.h"
#include "platform/graphics/graph.h"
#include "platform/run/program.h"

void StartBenchRun() {
  plat::StartRun(plat::RunSettings{});
  int16_t driver = gfx::Detect, mode = 0;
  gfx::InitGraph(driver, mode, "");
  gfx::SetGraphMode(gfx::VGAMed);
  ClearGameState();
  ClearInputState();
  MousePresent = 1;
}

void FinishBenchRun() { plat::FinishRun(); }

int main(int argc, char** argv) {
  int games = 10000;
  uint32_t seed = 1989;
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--table_games=", 14) == 0) {
      games = std::atoi(argv[i] + 14);
    } else if (std::strncmp(argv[i], "--table_seed=", 13) == 0) {
      seed = static_cast<uint32_t>(std::strtoul(argv[i] + 13, nullptr, 10));
    } else {
      rest.push_back(argv[i]);
    }
  }
  int rest_count = static_cast<int>(rest.size());
  benchmark::Initialize(&rest_count, rest.data());
  if (benchmark::ReportUnrecognizedArguments(rest_count, rest.data())) return 1;

  StartBenchRun();
  if (games > 0) PrintStrategyTable(games, seed);
  if (games > 0) PrintExpertTable();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  FinishBenchRun();
  return 0;
}
