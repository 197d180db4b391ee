/*
 * Drives one seeded run of the program and feeds it input while it runs. Play queues an opening
 * script and hands control to RunProgram; from inside that call the input-wait observer enters
 * Observe, which checks the state and queues more input once the script has run dry. The observer
 * must therefore be installed before Play. Find only records and prints, and a thrown HaltSignal
 * ends the run.
 */
#include "tools/soak/monkey.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/state.h"
#include "input/mouse.h"
#include "input/pointer.h"
#include "platform/backends/headless/headless.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse_driver.h"
#include "platform/graphics/graph.h"
#include "platform/recording/script.h"
#include "platform/run/program.h"
#include "platform/run/run_state.h"
#include "tools/soak/oracle.h"

namespace soak {

RunPlan PlanFor(uint32_t seed) {
  // Hashed, so that neighbouring seeds play unrelated runs.
  Rng rng{Rng{seed}.Next()};
  RunPlan plan{seed, rng.Below(3) == 0, false};
  // About one seed in three plays by keyboard, and half of those run without a mouse driver.
  plan.no_mouse = plan.keyboard && rng.Below(2) == 0;
  return plan;
}

// Runs the program once; returns the number of findings of this run.
int Monkey::Play() {
  plat::RunSettings settings;
  settings.has_seed = true;
  settings.seed = plan_.seed;
  if (plan_.no_mouse)
    settings.mouse_installed = false;
  else if (plan_.keyboard)
    settings.args = {"k"};
  Load(Opening());
  int code = plat::RunProgram(settings);
  // kSoakStopped is the monkey's own halt, whose finding is already recorded, so it is not
  // reported twice.
  if (code != 0 && code != kSoakStopped)
    Find("the run ended with exit code " + std::to_string(code) + " instead of 0");
  if (code == 0 && (!QuitRequested || gfx::GraphicsActive()))
    Find("the run ended with exit code 0 without EXIT to DOS and the closing screen");
  totals_.inputs += inputs_;
  return findings_;
}

void Monkey::Observe() {
  ++inputs_;
  Check();
  // Thrown only after Check returns, so several findings from one look are all printed.
  if (findings_ > 0) throw plat::HaltSignal{kSoakStopped};
  // Earlier lines are still queued, so the next look can't be pinned to one input.
  if (headless::CommandsLeft() > 0) {
    clean_ = false;
    return;
  }
  if (inputs_ > kMaxInputsPerRun) {
    Find("the run has not ended after " + std::to_string(kMaxInputsPerRun) + " inputs");
    throw plat::HaltSignal{kSoakStopped};
  }
  std::vector<std::string> next = Choose();
  int inputs = 0;
  // Waits don't count as inputs: "wait 120" followed by "key Enter" gives 1, but two keys with a
  // wait between give 2.
  for (const std::string& line : next) inputs += line.rfind("wait", 0) != 0;
  // The next look sees what exactly one input did, unless keys typed
  // ahead are still waiting to be read.
  clean_ = inputs == 1 && (MousePresent || kbd::BufferedCount() == 0);
  Load(next);
}

void Monkey::Load(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  // Recorded before parsing, so the saved script also holds a line the runner refuses.
  script_ += text;
  headless::ScriptError error;
  if (!headless::LoadScript(text, &error)) {
    Find("the monkey wrote a script line the runner refuses: " + error.message + ": " + text);
    throw plat::HaltSignal{kSoakStopped};
  }
}

void Monkey::StartOfGame() {
  // How this game is played: to win it with the code read from the game,
  // to stop it early, or on until the computer wins or the rows run out.
  int style = rng_.Below(100);
  cheat_weight_ = style < 30 ? 2.5 : 0;
  // A roll of 37 gives quit weight 1.5 and cheat weight 0; rolls from 45 up leave 0.1 and 0.
  quit_weight_ = style >= 30 && style < 45 ? 1.5 : 0.1;
  ++games_;
  ++totals_.games;
  computer_guesses_.clear();
  bool duel = Duel();
  // game_mode_ starts at 0, so the first game resets the expected tallies too.
  if (game_mode_ != (duel ? 1 : 2)) want_left_ = want_right_ = 0;  // the panel starts again
  game_mode_ = duel ? 1 : 2;
  std::string key = std::to_string(HoleCount) + " holes " + std::to_string(ColorCount) + " colours " +
                    (duel ? "Duel" : "Solo") + (plan_.keyboard ? " keyboard" : " mouse");
  ++totals_.settings[key];
}

std::string Monkey::StateText() const {
  char text[400];
  std::snprintf(
      text, sizeof text,
      "%d holes, %d colours, %s, %s; started %d over %d undecided %d quit %d, row %d, computer "
      "guessed %d (%s), player's code %s, computer's code %s, guess %s, candidates %d, tallies %d/%d",
      HoleCount, ColorCount, Duel() ? "Duel" : "Solo", plan_.keyboard ? "keyboard" : "mouse", GameStarted,
      GameOver, GameUndecided, QuitRequested, CurrentRow, ComputerHasGuessed, CodeText(ComputerGuess).c_str(),
      CodeText(PlayerCode).c_str(), CodeText(ComputerCode).c_str(), CodeText(PlayerGuess).c_str(),
      CandidateCount, LeftTally, RightTally);
  return text;
}

void Monkey::Find(const std::string& what) {
  ++findings_;
  ++totals_.findings;
  std::printf(
      "FINDING seed %u, input %ld: %s\n  state: %s\n  repeat: codeferret-soak --replay %u --script "
      "soak-%u.txt\n",
      plan_.seed, inputs_, what.c_str(), StateText().c_str(), plan_.seed, plan_.seed);
  // Flushed at once so the finding survives if the process dies later in the run.
  std::fflush(stdout);
}

}  // namespace soak
