// The monkey: one program run on the headless backend, checked after every
// input the program takes (invariants.cpp), and fed its next input
// (choices.cpp).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/state.h"
#include "tools/soak/places.h"

namespace soak {

// The monkey ended the run itself (a finding, or a run that never ends).
constexpr int kSoakStopped = 90;
// A run that has taken this many inputs without ending is a finding.
constexpr long kMaxInputsPerRun = 20000;

inline bool Duel() { return InDuel(); }

enum class Phase { Closing, Help, ComputerWon, InGame, Between };

struct RunPlan {
  uint32_t seed;
  bool keyboard;  // keyboard mode: through an argument, or with no mouse driver
  bool no_mouse;  // keyboard mode because no driver answers
};

RunPlan PlanFor(uint32_t seed);

struct Totals {
  long games = 0, runs = 0, inputs = 0, findings = 0;
  // What the games reached: MessagePlayerWon, MessageComputerWon and MessageOutOfRows, help visits, Score
  // boxes checked.
  long won = 0, computer_won = 0, out_of_rows = 0, help_visits = 0, score_boxes = 0;
  std::map<std::string, long> settings;  // games per holes/colours/mode/control
};

class Monkey {
 public:
  Monkey(const RunPlan& plan, Totals& totals)
      : plan_(plan), totals_(totals), rng_{Rng{plan.seed ^ 0x5EEDull << 32}.Next()} {
    games_wanted_ = rng_.Between(1, 6);
  }

  // Runs the program once; returns the number of findings of this run.
  int Play();
  void Observe();
  const std::string& Script() const { return script_; }
  void WindDown() { wind_down_ = true; }

 private:
  struct Goal {
    Rect rect;
    bool score_probe = false;
    int steps = 0;
  };
  using Choice = std::pair<double, std::function<void()>>;
  enum class Probe { None, Clicked, BoxStands, Dismissed };

  // The run (monkey.cpp).
  void Load(const std::vector<std::string>& lines);
  void StartOfGame();
  std::string StateText() const;
  void Find(const std::string& what);

  // The invariants (invariants.cpp).
  bool ComputerWonStands() const;
  static bool GraphicsActive();
  Phase PhaseNow() const;
  bool PlayerWonStands() const;
  bool OutOfRowsStands() const;
  void CheckPointerRange();
  void CheckComputer();
  void CheckTallies();
  void CheckScoreProbe();
  void Check();
  static std::vector<uint8_t> PageWithoutCursor();

  // The player (choices.cpp).
  std::vector<std::string> Opening();
  std::string RandomKey();
  std::string Flood();
  std::string ClickIn(const Rect& r);
  std::string Anywhere();
  std::string StepTowards(Goal& goal);
  std::string Pursue();
  static bool MessageAreaEmpty();
  void StartScoreProbe();
  void Aim(const Rect& r, bool probe = false);
  Rect RandomBoardHole(int row_lo, int row_hi);
  void AimSetup();
  void AimTheCode();
  std::string Noise();
  void Pick(const std::vector<Choice>& choices);
  std::vector<std::string> Choose();
  void ChooseInHelp(std::vector<std::string>& out);
  void ChooseAtYesNo(std::vector<std::string>& out);
  void ChooseInGame(std::vector<std::string>& out);
  void ChooseBetweenGames(std::vector<std::string>& out);
  // Now and then a second input while the program is still busy, or a burst
  // of mouse events.
  void AddBusyInput(std::vector<std::string>& out);

  RunPlan plan_;
  Totals& totals_;
  Rng rng_;
  std::string script_;
  std::deque<Goal> goals_;
  long inputs_ = 0;
  int findings_ = 0;
  int games_ = 0, games_wanted_ = 1;
  bool wind_down_ = false;
  bool clean_ = false;  // exactly one input reached the program since the last look
  double cheat_weight_ = 0, quit_weight_ = 0.1;
  int64_t last_now_ = 0;
  bool was_started_ = false;
  Phase last_phase_ = Phase::Between;
  int game_mode_ = 0;  // of the last game started: 1 Duel, 2 Solo
  std::vector<Code> computer_guesses_;
  int want_left_ = 0, want_right_ = 0;
  bool was_player_won_ = false, was_computer_won_ = false, was_out_of_rows_ = false;
  Probe probe_ = Probe::None;
  std::vector<uint8_t> before_;
};

}  // namespace soak
