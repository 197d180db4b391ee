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
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "draw/graphics_startup.h"
#include "game/state.h"
#include "input/mouse.h"
#include "input/pointer.h"
#include "input/screen_places.h"
#include "platform/graph.h"
#include "platform/headless/headless.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/program.h"
#include "platform/run_state.h"

// Only a build with the sanitizers has their hooks (a header alone does not
// bring the library).
#ifdef CF_HAVE_SANITIZER_CALLBACK
#include <sanitizer/common_interface_defs.h>
#endif

#ifndef CF_SOURCE_DIR
#define CF_SOURCE_DIR "."
#endif

namespace {

// The monkey ended the run itself (a finding, or a run that never ends).
constexpr int kSoakStopped = 90;
// A run that has taken this many inputs without ending is a finding.
constexpr long kMaxInputsPerRun = 20000;

struct Rng {
  uint64_t state;
  uint64_t Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
  bool Chance(double p) { return static_cast<double>(Next() >> 11) / 9007199254740992.0 < p; }
};

using Rect = ScreenRect;

Rect Around(int x, int y, int dx, int dy) {
  return {static_cast<int16_t>(x - dx), static_cast<int16_t>(y - dy), static_cast<int16_t>(x + dx),
          static_cast<int16_t>(y + dy)};
}

// Where the player clicks (the sensitive part of each button).
constexpr Rect kStart = kStartButton, kStop = kStopButton, kExit = kExitButton;
constexpr Rect kOk = kOkButton, kRandom = kRandomButton, kScore = kScoreButton;
constexpr Rect kHelp = kHelpButton, kSetup = kSetupButton;
// The answers, a little inside their halves of the YES / NO strip.
constexpr Rect kYes{kYesNoStrip.x1, kYesNoStrip.y1 + 1, kYesNoLastYesX - 5, kYesNoStrip.y2 - 1};
constexpr Rect kNo{kYesNoLastYesX + 5, kYesNoStrip.y1 + 1, kYesNoStrip.x2, kYesNoStrip.y2 - 1};
constexpr int kBarX[] = {80, 110, 285, 315, 345, 560, 610};  // 4 5 6 7 8 Solo Duel

Rect PaletteEntry(int e) {
  ScreenPoint p = PaletteEntryCentre(e);
  return Around(p.x, p.y, 8, 7);
}

Rect BoardHole(const BoardOrigin& o, int row, int hole) {
  int x = o.x + hole * HoleSpacing - 8 + (HoleCount == 4 ? 5 : 0);
  return Around(x, o.y + 25 * row - 8, 6, 6);
}

// A hole of the hidden-code row of the computer's board (the code entry).
Rect EntryHole(int hole) { return Around(328 + HoleSpacing * (hole - 1) + HoleSpacing / 2, 300, 6, 6); }

// Every key name the runner knows.
const char* const kKeyNames[] = {
    "Enter",   "Esc",         "Escape",    "Up",       "Down",    "Left",    "Right",   "Home",    "End",
    "PgUp",    "PageUp",      "PgDn",      "PageDown", "Ins",     "Insert",  "Del",     "Delete",  "F1",
    "F2",      "F3",          "F4",        "F5",       "F6",      "F7",      "F8",      "F9",      "F10",
    "Keypad0", "Keypad1",     "Keypad2",   "Keypad3",  "Keypad4", "Keypad5", "Keypad6", "Keypad7", "Keypad8",
    "Keypad9", "KeypadEnter", "Backspace", "Tab",      "Space",
};

bool Duel() { return RaisedDuel == 0; }

bool SameCode(const Code& a, const Code& b) {
  for (int h = 1; h <= HoleCount; ++h)
    if (a[h] != b[h]) return false;
  return true;
}

// Black squares for right colour in the right hole, white for each further
// right colour in a wrong hole: 10 x black + white.
int Score(const Code& guess, const Code& code) {
  int black = 0, white = 0;
  int in_guess[10] = {}, in_code[10] = {};
  for (int h = 1; h <= HoleCount; ++h) {
    if (guess[h] == code[h]) {
      ++black;
    } else {
      if (guess[h] < 10) ++in_guess[guess[h]];
      if (code[h] < 10) ++in_code[code[h]];
    }
  }
  for (int c = 1; c <= 8; ++c) white += std::min(in_guess[c], in_code[c]);
  return 10 * black + white;
}

std::string CodeText(const Code& c) {
  std::string s;
  for (int h = 1; h <= HoleCount; ++h) s += std::to_string(c[h]);
  return s;
}

enum class Phase { Closing, Help, Kind9, InGame, Between };

struct RunPlan {
  uint32_t seed;
  bool keyboard;  // keyboard mode: through an argument, or with no mouse driver
  bool no_mouse;  // keyboard mode because no driver answers
};

RunPlan PlanFor(uint32_t seed) {
  // Hashed, so that neighbouring seeds play unrelated runs.
  Rng rng{Rng{seed}.Next()};
  RunPlan plan{seed, rng.Below(3) == 0, false};
  plan.no_mouse = plan.keyboard && rng.Below(2) == 0;
  return plan;
}

struct Totals {
  long games = 0, runs = 0, inputs = 0, findings = 0;
  // What the games reached: kinds 8, 9 and 11, help visits, Score boxes checked.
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
  int Play() {
    plat::RunSettings settings;
    settings.has_seed = true;
    settings.seed = plan_.seed;
    if (plan_.no_mouse)
      settings.mouse_installed = false;
    else if (plan_.keyboard)
      settings.args = {"k"};
    Load(Opening());
    int code = plat::RunProgram(settings);
    if (code != 0 && code != kSoakStopped)
      Find("the run ended with exit code " + std::to_string(code) + " instead of 0");
    if (code == 0 && (!QuitRequested || gfx::GraphicsActive()))
      Find("the run ended with exit code 0 without EXIT to DOS and the closing screen");
    totals_.inputs += inputs_;
    return findings_;
  }

  void Observe() {
    ++inputs_;
    Check();
    if (findings_ > 0) throw plat::HaltSignal{kSoakStopped};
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
    for (const std::string& line : next) inputs += line.rfind("wait", 0) != 0;
    // The next look sees what exactly one input did, unless keys typed
    // ahead are still waiting to be read.
    clean_ = inputs == 1 && (MousePresent || kbd::BufferedCount() == 0);
    Load(next);
  }

  const std::string& Script() const { return script_; }
  void WindDown() { wind_down_ = true; }

 private:
  // ---- the invariants -------------------------------------------------

  bool Kind9Stands() const {
    return GraphicsActive() && Duel() && GameStarted && !GameOver && GameUndecided && ComputerHasGuessed &&
           SameCode(ComputerGuess, PlayerCode);
  }
  static bool GraphicsActive() { return gfx::GraphicsActive(); }

  Phase PhaseNow() const {
    if (!gfx::GraphicsActive()) return Phase::Closing;
    if (gfx::VisualPage() == 1) return Phase::Help;
    if (Kind9Stands()) return Phase::Kind9;
    if (GameStarted && !GameOver) return Phase::InGame;
    return Phase::Between;
  }

  // Kind 8: the player's guess of this row is the code, while undecided; its
  // green box (523,190)-(637,260) stands, shorter than those of kinds 9, 10,
  // 12 and 13.
  bool Kind8Stands() const {
    const uint8_t* page = gfx::PagePixels(0);
    bool box = page[252 * gfx::kScreenWidth + 580] == 2 && page[266 * gfx::kScreenWidth + 580] != 2;
    return GraphicsActive() && GameStarted && GameOver && GameUndecided && CurrentRow >= 1 &&
           CurrentRow <= MaxRows && SameCode(PlayerGuess, ComputerCode) &&
           SameCode(GuessHistory[CurrentRow], ComputerCode) && box;
  }

  // Kind 11: ten rows played, nobody has found a code; its red box
  // (523,190)-(637,270) stands. (The same flags hold during the next game's
  // code entry, until the game is under way, but the computer has not
  // guessed then.)
  bool Kind11Stands() const {
    const uint8_t* page = gfx::PagePixels(0);
    return GraphicsActive() && GameStarted && GameOver && GameUndecided && CurrentRow == MaxRows + 1 &&
           (!Duel() || ComputerHasGuessed) && page[262 * gfx::kScreenWidth + 580] == 4;
  }

  void CheckPointerRange() {
    int min_x, max_x, min_y, max_y, x, y;
    if (MousePresent) {
      min_x = mouse::driver::MinX();
      max_x = mouse::driver::MaxX();
      min_y = mouse::driver::MinY();
      max_y = mouse::driver::MaxY();
      x = mouse::driver::X();
      y = mouse::driver::Y();
    } else {
      min_x = PointerMinX;
      max_x = PointerMaxX;
      min_y = PointerMinY;
      max_y = PointerMaxY;
      x = PointerX;
      y = PointerY;
    }
    std::string range = "x " + std::to_string(min_x) + ".." + std::to_string(max_x) + ", y " +
                        std::to_string(min_y) + ".." + std::to_string(max_y);
    if (Kind9Stands()) {
      if (min_x != kYesNoStrip.x1 || max_x != kYesNoStrip.x2 || min_y != kYesNoStrip.y1 ||
          max_y != kYesNoStrip.y2)
        Find("the YES / NO box stands but the pointer's travel is " + range + ", not x 531..629, y 274..290");
    } else if (min_x != 0 || (max_x != 634 && max_x != 639) || min_y != 0 || max_y != 349) {
      Find("no YES / NO box stands but the pointer's travel is " + range + ", not the whole screen");
    }
    if (x < min_x || x > max_x || y < min_y || y > max_y)
      Find("the pointer at (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside its travel " +
           range);
  }

  void CheckComputer() {
    bool playing = Duel() && GameStarted && GameUndecided && ComputerHasGuessed;
    if (!playing) return;
    if (!GameOver || Kind9Stands()) {
      if (CandidateCount < 1 || CandidateCount > CandidateCapacity) {
        Find("the candidate list holds " + std::to_string(CandidateCount) +
             " codes in an undecided Duel game");
        return;
      }
      bool found = false;
      for (int i = 1; i <= CandidateCount && !found; ++i) found = SameCode(CandidateList[i], PlayerCode);
      if (!found) Find("the player's code " + CodeText(PlayerCode) + " is not among the candidates");
    }
    // How many guesses the computer has made in this game: one per finished
    // row, and the row now when it has just found the code.
    int made;
    if (Kind9Stands())
      made = CurrentRow;
    else if (!GameOver)
      made = CurrentRow - 1;
    else if (CurrentRow == MaxRows + 1)
      made = MaxRows;
    else
      return;
    if (made == static_cast<int>(computer_guesses_.size()) + 1) {
      const Code& guess = ComputerGuess;
      for (int h = 1; h <= HoleCount; ++h)
        if (guess[h] < 1 || guess[h] > ColorCount)
          Find("the computer's guess " + CodeText(guess) + " holds a peg outside 1.." +
               std::to_string(ColorCount));
      for (std::size_t i = 0; i < computer_guesses_.size(); ++i) {
        const Code& earlier = computer_guesses_[i];
        if (SameCode(earlier, guess))
          Find("the computer guesses " + CodeText(guess) + " again in row " + std::to_string(made) +
               " (first in row " + std::to_string(i + 1) + ")");
        else if (Score(guess, earlier) != Score(PlayerCode, earlier))
          Find("the computer's guess " + CodeText(guess) + " of row " + std::to_string(made) +
               " does not agree with the score of its row " + std::to_string(i + 1));
      }
      computer_guesses_.push_back(guess);
    } else if (made > static_cast<int>(computer_guesses_.size()) + 1) {
      if (clean_)
        Find("the computer made " + std::to_string(made - static_cast<int>(computer_guesses_.size())) +
             " guesses during one input");
      computer_guesses_.resize(static_cast<std::size_t>(made), ComputerGuess);
    }
  }

  // The tallies move one step for each outcome that counts, and go back to 0
  // only when a game starts in the other mode.
  // After several inputs at once (keys typed ahead, a burst of clicks) a box
  // may have come and gone between two looks: the count starts again from
  // what the panel shows.
  void CheckTallies() {
    bool kind8 = Kind8Stands(), kind9 = Kind9Stands(),
         kind11 = Kind11Stands();  // in Solo too: a lost game counts (docs/fidelity.md)
    if (!clean_) {
      was_kind8_ = kind8;
      was_kind9_ = kind9;
      was_kind11_ = kind11;
      want_left_ = LeftTally;
      want_right_ = RightTally;
      return;
    }
    if (kind8 && !was_kind8_) ++want_left_, ++totals_.won;
    if (kind9 && !was_kind9_) ++want_right_, ++totals_.computer_won;
    if (kind11 && !was_kind11_) ++want_right_, ++totals_.out_of_rows;
    was_kind8_ = kind8;
    was_kind9_ = kind9;
    was_kind11_ = kind11;
    if (LeftTally != want_left_ || RightTally != want_right_) {
      Find("the tallies read " + std::to_string(LeftTally) + " / " + std::to_string(RightTally) +
           " where the outcomes give " + std::to_string(want_left_) + " / " + std::to_string(want_right_));
      want_left_ = LeftTally;
      want_right_ = RightTally;
    }
  }

  void CheckScoreProbe() {
    if (probe_ == Probe::None) return;
    if (!clean_) {  // something besides the probe's own clicks came in
      probe_ = Probe::None;
      return;
    }
    const uint8_t* page = gfx::PagePixels(0);
    auto inside = [](int x, int y) {
      return x >= kMessageArea.x1 && x <= kMessageArea.x2 && y >= kMessageArea.y1 && y <= kMessageArea.y2;
    };
    if (probe_ == Probe::Clicked) {
      bool changed = false;
      for (int y = kMessageArea.y1; y <= kMessageArea.y2 && !changed; ++y)
        for (int x = kMessageArea.x1; x <= kMessageArea.x2 && !changed; ++x)
          changed = page[y * gfx::kScreenWidth + x] != before_[y * gfx::kScreenWidth + x];
      probe_ = changed && PhaseNow() == Phase::InGame ? Probe::BoxStands : Probe::None;
      return;
    }
    if (probe_ == Probe::Dismissed) {
      probe_ = Probe::None;
      ++totals_.score_boxes;
      std::vector<uint8_t> now = PageWithoutCursor();
      page = now.data();
      for (int y = 0; y < gfx::kScreenHeight; ++y)
        for (int x = 0; x < gfx::kScreenWidth; ++x) {
          if (inside(x, y) || page[y * gfx::kScreenWidth + x] == before_[y * gfx::kScreenWidth + x]) continue;
          Find("a dismissed Score box left pixel (" + std::to_string(x) + ", " + std::to_string(y) +
               ") changed outside the message area");
          return;
        }
    }
  }

  void Check() {
    int64_t now = headless::VirtualNowMs();
    if (now < last_now_)
      Find("the clock went back from " + std::to_string(last_now_) + " to " + std::to_string(now));
    last_now_ = now;
    Phase phase = PhaseNow();
    if (inputs_ == 1 && (LeftTally != 0 || RightTally != 0)) Find("the tallies do not start at 0");
    if (GameStarted && !was_started_) StartOfGame();
    if (phase == Phase::Help && last_phase_ != Phase::Help) ++totals_.help_visits;
    last_phase_ = phase;
    was_started_ = GameStarted;
    if (phase != Phase::Closing) {
      CheckPointerRange();
      if (!GameStarted) computer_guesses_.clear();
      CheckComputer();
      CheckTallies();
      CheckScoreProbe();
    }
  }

  void StartOfGame() {
    // How this game is played: to win it with the code read from the game,
    // to stop it early, or on until the computer wins or the rows run out.
    int style = rng_.Below(100);
    cheat_weight_ = style < 30 ? 2.5 : 0;
    quit_weight_ = style >= 30 && style < 45 ? 1.5 : 0.1;
    ++games_;
    ++totals_.games;
    computer_guesses_.clear();
    bool duel = Duel();
    if (game_mode_ != (duel ? 1 : 2)) want_left_ = want_right_ = 0;  // the panel starts again
    game_mode_ = duel ? 1 : 2;
    std::string key = std::to_string(HoleCount) + " holes " + std::to_string(ColorCount) + " colours " +
                      (duel ? "Duel" : "Solo") + (plan_.keyboard ? " keyboard" : " mouse");
    ++totals_.settings[key];
  }

  std::string StateText() const {
    char text[400];
    std::snprintf(
        text, sizeof text,
        "%d holes, %d colours, %s, %s; started %d over %d undecided %d quit %d, row %d, computer "
        "guessed %d (%s), player's code %s, computer's code %s, guess %s, candidates %d, tallies %d/%d",
        HoleCount, ColorCount, Duel() ? "Duel" : "Solo", plan_.keyboard ? "keyboard" : "mouse", GameStarted,
        GameOver, GameUndecided, QuitRequested, CurrentRow, ComputerHasGuessed,
        CodeText(ComputerGuess).c_str(), CodeText(PlayerCode).c_str(), CodeText(ComputerCode).c_str(),
        CodeText(PlayerGuess).c_str(), CandidateCount, LeftTally, RightTally);
    return text;
  }

  void Find(const std::string& what) {
    ++findings_;
    ++totals_.findings;
    std::printf(
        "FINDING seed %u, input %ld: %s\n  state: %s\n  repeat: codeferret-soak --replay %u --script "
        "soak-%u.txt\n",
        plan_.seed, inputs_, what.c_str(), StateText().c_str(), plan_.seed, plan_.seed);
    std::fflush(stdout);
  }

  // ---- the player -----------------------------------------------------

  struct Goal {
    Rect rect;
    bool score_probe = false;
    int steps = 0;
  };

  // The title screen: cut short at once, after a while, or at its end.
  std::vector<std::string> Opening() {
    switch (rng_.Below(3)) {
      case 0:
        return {"wait 1", "key Enter"};
      case 1:
        return {"wait " + std::to_string(rng_.Between(0, 3000)), RandomKey()};
      default:
        return {};
    }
  }

  void Load(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    script_ += text;
    headless::ScriptError error;
    if (!headless::LoadScript(text, &error)) {
      Find("the monkey wrote a script line the runner refuses: " + error.message + ": " + text);
      throw plat::HaltSignal{kSoakStopped};
    }
  }

  std::string RandomKey() {
    int pick = rng_.Below(100);
    if (pick < 15) return "key " + std::string(1, static_cast<char>(rng_.Between(0x21, 0x7E)));
    std::string name = kKeyNames[rng_.Below(static_cast<int>(std::size(kKeyNames)))];
    if (name != "Space") {
      if (pick < 25)
        name = "Shift+" + name;
      else if (pick < 30)
        name = "NumLock+" + name;
    }
    return "key " + name;
  }

  std::string Flood() {
    int n = rng_.Chance(0.2) ? rng_.Between(100, 600) : rng_.Between(1, 40);
    if (rng_.Chance(0.001)) n = 100'000;
    std::string text;
    for (int i = 0; i < n; ++i) text += static_cast<char>(rng_.Between(0x20, 0x7E));
    if (text.back() == ' ') text.back() = '.';  // a trailing blank would be trimmed by an editor
    return "type " + text;
  }

  std::string ClickIn(const Rect& r) {
    int x = std::clamp(rng_.Between(r.x1, r.x2), 0, 639), y = std::clamp(rng_.Between(r.y1, r.y2), 0, 349);
    const char* button = rng_.Chance(0.85) ? "" : (rng_.Chance(0.5) ? " right" : " middle");
    return "click " + std::to_string(x) + " " + std::to_string(y) + button;
  }

  std::string Anywhere() { return ClickIn(Rect{0, 0, 639, 349}); }

  // One step of the keyboard cursor towards a goal, or the Enter that clicks
  // it; empty when the goal is given up.
  std::string StepTowards(Goal& goal) {
    int px = PointerX, py = PointerY;
    const Rect& r = goal.rect;
    if (px >= r.x1 && px <= r.x2 && py >= r.y1 && py <= r.y2) return "key Enter";
    if (!PointerVisible || ++goal.steps > 40) return "";
    int dx = (r.x1 + r.x2) / 2 - px, dy = (r.y1 + r.y2) / 2 - py;
    bool in_x = px >= r.x1 && px <= r.x2, in_y = py >= r.y1 && py <= r.y2;
    int sx = in_x ? 0 : (dx > 0 ? 1 : -1), sy = in_y ? 0 : (dy > 0 ? 1 : -1);
    if ((!in_x && std::abs(dx) >= 80) || (!in_y && std::abs(dy) >= 70)) {
      if (std::abs(dx) < 80) sx = 0;
      if (std::abs(dy) < 70) sy = 0;
      const char digits[3][3] = {{'7', '8', '9'}, {'4', '5', '6'}, {'1', '2', '3'}};
      return std::string("key ") + digits[sy + 1][sx + 1];
    }
    const char* arrows[3][3] = {{"Home", "Up", "PgUp"}, {"Left", "", "Right"}, {"End", "Down", "PgDn"}};
    return std::string("key ") + arrows[sy + 1][sx + 1];
  }

  // Clicks the goal at the head of the queue, or walks the keyboard cursor
  // one step towards it.
  std::string Pursue() {
    while (!goals_.empty()) {
      Goal& goal = goals_.front();
      std::string line = plan_.keyboard ? StepTowards(goal) : ClickIn(goal.rect);
      if (line.empty()) {
        goals_.pop_front();
        continue;
      }
      bool clicks = !plan_.keyboard || line == "key Enter";
      if (clicks) {
        if (goal.score_probe && MessageAreaEmpty()) StartScoreProbe();
        goals_.pop_front();
      }
      return line;
    }
    return "";
  }

  // No box stands in the message area: it is all one colour.
  static bool MessageAreaEmpty() {
    const uint8_t* page = gfx::PagePixels(0);
    uint8_t first = page[kMessageArea.y1 * gfx::kScreenWidth + kMessageArea.x1];
    for (int y = kMessageArea.y1; y <= kMessageArea.y2; ++y)
      for (int x = kMessageArea.x1; x <= kMessageArea.x2; ++x)
        if (page[y * gfx::kScreenWidth + x] != first) return false;
    return true;
  }

  void StartScoreProbe() {
    before_ = PageWithoutCursor();
    probe_ = Probe::Clicked;
  }

  // Page 0 as it is under the keyboard cursor, from the picture the cursor
  // saved of it (the mouse's cursor is never on the page).
  static std::vector<uint8_t> PageWithoutCursor() {
    const uint8_t* page = gfx::PagePixels(0);
    std::vector<uint8_t> pixels(page, page + gfx::kScreenWidth * gfx::kScreenHeight);
    if (MousePresent || !PointerVisible || PointerSaveBuffer == nullptr) return pixels;
    const auto* saved = static_cast<const uint8_t*>(PointerSaveBuffer);
    int w = (saved[0] | saved[1] << 8) + 1, h = (saved[2] | saved[3] << 8) + 1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        int px = PointerX + x, py = PointerY + y;
        if (px >= 0 && px < gfx::kScreenWidth && py >= 0 && py < gfx::kScreenHeight)
          pixels[py * gfx::kScreenWidth + px] = saved[4 + y * w + x];
      }
    return pixels;
  }

  void Aim(const Rect& r, bool probe = false) { goals_.push_back({r, probe}); }

  Rect RandomBoardHole(int row_lo, int row_hi) {
    int row = rng_.Between(row_lo, row_hi);
    return BoardHole(PlayerBoardOrigin, row, rng_.Between(1, HoleCount));
  }

  void AimSetup() {
    Aim(kSetup);
    int n = rng_.Between(1, 4);
    for (int i = 0; i < n; ++i) Aim(Around(kBarX[rng_.Below(7)], 339, 5, 4));
    Aim(kOk);
  }

  void AimTheCode() {
    for (int h = 1; h <= HoleCount; ++h) {
      Aim(PaletteEntry(ComputerCode[h]));
      Aim(BoardHole(PlayerBoardOrigin, CurrentRow, h));
    }
    Aim(kOk);
  }

  // Something the monkey does besides aiming: keys, floods, moves, input
  // during the delays that follow an input.
  std::string Noise() {
    int pick = rng_.Below(100);
    if (pick < 45) return RandomKey();
    if (pick < 60) return Flood();
    if (pick < 80) return "move " + std::to_string(rng_.Below(640)) + " " + std::to_string(rng_.Below(350));
    return Anywhere();
  }

  using Choice = std::pair<double, std::function<void()>>;

  void Pick(const std::vector<Choice>& choices) {
    double total = 0;
    for (const Choice& c : choices) total += c.first;
    double at = static_cast<double>(rng_.Next() >> 11) / 9007199254740992.0 * total;
    for (const Choice& c : choices) {
      if (at < c.first) {
        c.second();
        return;
      }
      at -= c.first;
    }
    choices.back().second();
  }

  std::vector<std::string> Choose() {
    Phase phase = PhaseNow();
    if (probe_ == Probe::BoxStands) {
      probe_ = Probe::Dismissed;
      return {plan_.keyboard ? "key Enter" : Anywhere()};
    }
    if (!goals_.empty() && !rng_.Chance(0.03)) {
      std::string line = Pursue();
      if (!line.empty()) return {line};
    }
    std::string extra;  // an input that follows during the delays
    std::vector<std::string> out;
    auto noise = [&] { out.push_back(Noise()); };
    switch (phase) {
      case Phase::Closing:
        out.push_back(rng_.Chance(0.8) ? RandomKey() : Anywhere());
        break;
      case Phase::Help:
        Pick({{3, [&] { out.push_back("key Esc"); }},
              {4, [&] { out.push_back(rng_.Chance(0.5) ? "key PgDn" : "key NumLock+Keypad3"); }},
              {3, [&] { out.push_back("key PgUp"); }},
              {1, [&] { out.push_back("key Home"); }},
              {3, [&] { out.push_back("key " + std::to_string(rng_.Below(10))); }},
              {3, noise}});
        break;
      case Phase::Kind9:
        Pick({{5, [&] { Aim(kYes); }}, {5, [&] { Aim(kNo); }}, {3, noise}});
        break;
      case Phase::InGame:
        Pick({{8, [&] { Aim(kRandom); }},
              {10, [&] { Aim(kOk); }},
              {5, [&] { Aim(PaletteEntry(rng_.Between(1, 9))); }},
              {6,
               [&] {
                 Aim(RandomBoardHole(std::clamp<int>(CurrentRow, 1, 10), std::clamp<int>(CurrentRow, 1, 10)));
               }},
              {2, [&] { Aim(RandomBoardHole(1, std::clamp<int>(CurrentRow, 1, 10))); }},
              {1, [&] { Aim(RandomBoardHole(1, 10)); }},
              {2, [&] { Aim(EntryHole(rng_.Between(1, HoleCount))); }},
              {2,
               [&] {
                 // A probe in Duel only once the code entry is over: there
                 // Score is no button.
                 Aim(kScore, !Duel() || ComputerHasGuessed);
               }},
              {0.7, [&] { Aim(kHelp); }},
              {1, [&] { Aim(kSetup); }},
              {quit_weight_, [&] { Aim(kStop); }},
              {quit_weight_ * 0.7, [&] { Aim(kStart); }},
              {0.05, [&] { Aim(kExit); }},
              {1, [&] { Aim(Around(kBarX[rng_.Below(7)], 339, 5, 4)); }},
              {1, [&] { Aim(kMessageArea); }},
              {1.5,
               [&] {
                 if (CurrentRow >= 1 && CurrentRow <= MaxRows) AimTheCode();
               }},
              {6, noise}});
        break;
      case Phase::Between: {
        bool leave = wind_down_ || games_ >= games_wanted_;
        Pick({{14, [&] { Aim(kStart); }},
              {6, [&] { AimSetup(); }},
              {4, [&] { Aim(kOk); }},
              {1.5, [&] { Aim(kHelp); }},
              {leave ? 8.0 : 0.2, [&] { Aim(kExit); }},
              {2, [&] { Aim(Around(kBarX[rng_.Below(7)], 339, 5, 4)); }},
              {2, [&] { Aim(rng_.Chance(0.5) ? kStop : (rng_.Chance(0.5) ? kRandom : kScore)); }},
              {1, [&] { Aim(PaletteEntry(rng_.Between(1, 9))); }},
              {5, noise}});
        break;
      }
    }
    if (out.empty()) {
      std::string line = Pursue();
      out.push_back(line.empty() ? Noise() : line);
    }
    // Now and then a second input comes while the program is still busy,
    // or a burst of mouse events, one at each look at the mouse.
    if (probe_ != Probe::None) {
      // The Score probe's click comes alone.
    } else if (rng_.Chance(0.04)) {
      out.push_back("wait " + std::to_string(rng_.Between(0, 400)));
      out.push_back(rng_.Chance(0.5) ? RandomKey() : Anywhere());
    } else if (rng_.Chance(0.003)) {
      for (int i = rng_.Between(50, 500); i > 0; --i) {
        out.push_back("wait 0");
        out.push_back(rng_.Chance(0.3) ? Anywhere()
                                       : "move " + std::to_string(rng_.Below(640)) + " " +
                                             std::to_string(rng_.Below(350)));
      }
    }
    return out;
  }

  enum class Probe { None, Clicked, BoxStands, Dismissed };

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
  bool was_kind8_ = false, was_kind9_ = false, was_kind11_ = false;
  Probe probe_ = Probe::None;
  std::vector<uint8_t> before_;
};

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

}  // namespace

int main(int argc, char** argv) {
  long games = 300;
  uint32_t first_seed = 1;
  long replay = -1;
  std::string script_file, data = CF_SOURCE_DIR "/data";
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (arg == "--games")
      games = std::atol(value().c_str());
    else if (arg == "--first-seed")
      first_seed = static_cast<uint32_t>(std::strtoul(value().c_str(), nullptr, 10));
    else if (arg == "--replay")
      replay = std::atol(value().c_str());
    else if (arg == "--script")
      script_file = value();
    else if (arg == "--data")
      data = value();
    else if (arg == "--quiet")
      quiet = true;
    else
      return Usage();
  }
  char cwd[4096];
  std::string here = getcwd(cwd, sizeof cwd) != nullptr ? cwd : ".";
  if (chdir(data.c_str()) != 0) {
    std::fprintf(stderr, "codeferret-soak: cannot enter %s (the help file's folder)\n", data.c_str());
    return 2;
  }
  headless::SetInputWaitObserver(ObserveWait);
#ifdef CF_HAVE_SANITIZER_CALLBACK
  __sanitizer_set_death_callback(SayWhichRun);
#endif
  Totals totals;
  auto started = std::chrono::steady_clock::now();
  if (replay >= 0) {
    RunPlan plan = PlanFor(static_cast<uint32_t>(replay));
    g_seed_now = plan.seed;
    Monkey monkey(plan, totals);
    g_monkey = &monkey;
    monkey.Play();
    if (!script_file.empty()) {
      std::string path = script_file[0] == '/' ? script_file : here + "/" + script_file;
      std::ofstream(path) << monkey.Script();
      std::string runner = std::string(argv[0]);
      runner = runner.substr(0, runner.find_last_of('/') + 1) + "codeferret-headless";
      std::printf("script written: %s --seed %u%s --cwd %s %s\n", runner.c_str(), plan.seed,
                  plan.no_mouse ? " --no-mouse" : (plan.keyboard ? " --keyboard" : ""), data.c_str(),
                  path.c_str());
    }
  } else {
    for (uint32_t seed = first_seed; totals.games < games; ++seed) {
      g_seed_now = seed;
      Monkey monkey(PlanFor(seed), totals);
      g_monkey = &monkey;
      if (games - totals.games <= 1) monkey.WindDown();
      monkey.Play();
      ++totals.runs;
    }
  }
  headless::SetInputWaitObserver(nullptr);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (!quiet)
    for (const auto& [key, n] : totals.settings) std::printf("  %6ld games: %s\n", n, key.c_str());
  if (!quiet)
    std::printf(
        "  reached: %ld won by the player, %ld by the computer, %ld out of rows; %ld help visits, %ld Score "
        "boxes compared\n",
        totals.won, totals.computer_won, totals.out_of_rows, totals.help_visits, totals.score_boxes);
  std::printf("soak: %ld games in %ld runs, %ld inputs, %.1f s, %.1f games/s, %ld findings\n", totals.games,
              totals.runs, totals.inputs, seconds,
              seconds > 0 ? static_cast<double>(totals.games) / seconds : 0.0, totals.findings);
  return totals.findings == 0 ? 0 : 1;
}
