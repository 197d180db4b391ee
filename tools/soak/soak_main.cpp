// codeferret-soak: a monkey that plays random games on the headless backend,
// in-process, and checks after every input the program takes that the
// things which must always hold still hold. One seed is one program run: it
// picks mouse or keyboard mode, plays a few games in random settings (both
// modes, every hole and colour count), visits the help pager, types floods of
// keys, clicks anywhere, and leaves through EXIT to DOS. The same seed plays
// the same run again, so every finding comes with the command that repeats it.
//
//   codeferret-soak [--games N] [--first-seed S] [--data DIR] [--quiet]
//   codeferret-soak --replay S [--script FILE]
//
// --script writes the run's input as a runner script, for
// codeferret-headless --seed S [--keyboard | --no-mouse] --cwd DIR FILE.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "draw/graphics_startup.h"
#include "flow/program_entry.h"
#include "game/state.h"
#include "input/mouse.h"
#include "input/pointer.h"
#include "input/screen_places.h"
#include "platform/backends/headless/headless.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse_driver.h"
#include "platform/files/plain_file.h"
#include "platform/graphics/graph.h"
#include "platform/run/program.h"
#include "platform/run/run_state.h"
#include "tools/soak/monkey.h"

// Only a build with the sanitizers has their hooks (a header alone does not
// bring the library).
#ifdef CF_HAVE_SANITIZER_CALLBACK
#include <sanitizer/common_interface_defs.h>
#endif

#ifndef CF_SOURCE_DIR
#define CF_SOURCE_DIR "."
#endif

namespace {

using namespace soak;

Monkey* g_monkey = nullptr;
void ObserveWait() { g_monkey->Observe(); }

// A sanitizer that stops the process says which run it stopped.
uint32_t g_seed_now = 0;
[[maybe_unused]] void SayWhichRun() {
  std::fprintf(stderr,
               "FINDING seed %u: the sanitizer stopped the run\n  repeat: codeferret-soak --replay %u\n",
               g_seed_now, g_seed_now);
}

int Usage() {
  std::fprintf(stderr,
               "usage: codeferret-soak [--games N] [--first-seed S] [--data DIR] [--quiet]\n"
               "       codeferret-soak --replay S [--script FILE] [--data DIR]\n");
  return 2;
}

struct Options {
  long games = 300;
  uint32_t first_seed = 1;
  long replay = -1;  // the seed of the one run to play again, or -1
  std::string script_file;
  std::string data = CF_SOURCE_DIR "/data";
  bool quiet = false;
};

// False for an argument the soak does not know.
bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (arg == "--games")
      options.games = std::atol(value().c_str());
    else if (arg == "--first-seed")
      options.first_seed = static_cast<uint32_t>(std::strtoul(value().c_str(), nullptr, 10));
    else if (arg == "--replay")
      options.replay = std::atol(value().c_str());
    else if (arg == "--script")
      options.script_file = value();
    else if (arg == "--data")
      options.data = value();
    else if (arg == "--quiet")
      options.quiet = true;
    else
      return false;
  }
  return true;
}

// One run again, its input written as a runner script if asked.
void ReplayOne(const Options& options, const std::string& here, const char* argv0, Totals& totals) {
  RunPlan plan = PlanFor(static_cast<uint32_t>(options.replay));
  g_seed_now = plan.seed;
  Monkey monkey(plan, totals);
  g_monkey = &monkey;
  monkey.Play();
  if (options.script_file.empty()) return;
  const std::string& file = options.script_file;
  std::string path = file[0] == '/' ? file : here + "/" + file;
  std::string why;
  if (!plainfile::WriteOutput(path, monkey.Script(), why)) {
    std::fprintf(stderr, "cannot write %s: %s\n", plainfile::QuotePath(path).c_str(), why.c_str());
    return;
  }
  std::string runner = std::string(argv0);
  runner = runner.substr(0, runner.find_last_of('/') + 1) + "codeferret-headless";
  std::printf("script written: %s --seed %u%s --cwd %s %s\n", runner.c_str(), plan.seed,
              plan.no_mouse ? " --no-mouse" : (plan.keyboard ? " --keyboard" : ""), options.data.c_str(),
              path.c_str());
}

// Runs from the first seed on until the games are played.
void PlayGames(const Options& options, Totals& totals) {
  for (uint32_t seed = options.first_seed; totals.games < options.games; ++seed) {
    g_seed_now = seed;
    Monkey monkey(PlanFor(seed), totals);
    g_monkey = &monkey;
    if (options.games - totals.games <= 1) monkey.WindDown();
    monkey.Play();
    ++totals.runs;
  }
}

void PrintTotals(const Totals& totals, double seconds, bool quiet) {
  if (!quiet) {
    for (const auto& [key, n] : totals.settings) std::printf("  %6ld games: %s\n", n, key.c_str());
    std::printf(
        "  reached: %ld won by the player, %ld by the computer, %ld out of rows; %ld help visits, %ld Score "
        "boxes compared\n",
        totals.won, totals.computer_won, totals.out_of_rows, totals.help_visits, totals.score_boxes);
  }
  std::printf("soak: %ld games in %ld runs, %ld inputs, %.1f s, %.1f games/s, %ld findings\n", totals.games,
              totals.runs, totals.inputs, seconds,
              seconds > 0 ? static_cast<double>(totals.games) / seconds : 0.0, totals.findings);
}

}  // namespace

int main(int argc, char** argv) {
  plat::SetProgramEntry(ProgramMain);
  Options options;
  if (!ParseOptions(argc, argv, options)) return Usage();
  char cwd[4096];
  std::string here = getcwd(cwd, sizeof cwd) != nullptr ? cwd : ".";
  if (chdir(options.data.c_str()) != 0) {
    std::fprintf(stderr, "codeferret-soak: cannot enter %s (the help file's folder)\n", options.data.c_str());
    return 2;
  }
  headless::SetInputWaitObserver(ObserveWait);
#ifdef CF_HAVE_SANITIZER_CALLBACK
  __sanitizer_set_death_callback(SayWhichRun);
#endif
  Totals totals;
  auto started = std::chrono::steady_clock::now();
  if (options.replay >= 0)
    ReplayOne(options, here, argv[0], totals);
  else
    PlayGames(options, totals);
  headless::SetInputWaitObserver(nullptr);
  PrintTotals(totals, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(),
              options.quiet);
  return totals.findings == 0 ? 0 : 1;
}
