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
#include "tools/soak/monkey.h"
#include "tools/soak/oracle.h"

namespace soak {

bool Monkey::ComputerWonStands() const {
  return GraphicsActive() && Duel() && GameStarted && !GameOver && GameUndecided && ComputerHasGuessed &&
         SameCode(ComputerGuess, PlayerCode);
}

bool Monkey::GraphicsActive() { return gfx::GraphicsActive(); }

Phase Monkey::PhaseNow() const {
  if (!gfx::GraphicsActive()) return Phase::Closing;
  if (gfx::VisualPage() == 1) return Phase::Help;
  if (ComputerWonStands()) return Phase::ComputerWon;
  if (GameStarted && !GameOver) return Phase::InGame;
  return Phase::Between;
}

// MessagePlayerWon: the player's guess of this row is the code, while undecided; its
// green box (523,190)-(637,260) stands, shorter than those of MessageComputerWon, MessageGameStopped,
// MessageOutOfRowsAfterComputer and MessageFoundAfterComputer.
bool Monkey::PlayerWonStands() const {
  const uint8_t* page = gfx::PagePixels(0);
  bool box = page[252 * gfx::kScreenWidth + 580] == 2 && page[266 * gfx::kScreenWidth + 580] != 2;
  return GraphicsActive() && GameStarted && GameOver && GameUndecided && CurrentRow >= 1 &&
         CurrentRow <= MaxRows && SameCode(PlayerGuess, ComputerCode) &&
         SameCode(GuessHistory[CurrentRow], ComputerCode) && box;
}

// MessageOutOfRows: ten rows played, nobody has found a code; its red box
// (523,190)-(637,270) stands. (The same flags hold during the next game's
// code entry, until the game is under way, but the computer has not
// guessed then.)
bool Monkey::OutOfRowsStands() const {
  const uint8_t* page = gfx::PagePixels(0);
  return GraphicsActive() && GameStarted && GameOver && GameUndecided && CurrentRow == MaxRows + 1 &&
         (!Duel() || ComputerHasGuessed) && page[262 * gfx::kScreenWidth + 580] == 4;
}

void Monkey::CheckPointerRange() {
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
  if (ComputerWonStands()) {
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

void Monkey::CheckComputer() {
  bool playing = Duel() && GameStarted && GameUndecided && ComputerHasGuessed;
  if (!playing) return;
  if (!GameOver || ComputerWonStands()) {
    if (CandidateCount < 1 || CandidateCount > CandidateCapacity) {
      Find("the candidate list holds " + std::to_string(CandidateCount) + " codes in an undecided Duel game");
      return;
    }
    bool found = false;
    for (int i = 1; i <= CandidateCount && !found; ++i) found = SameCode(CandidateList[i], PlayerCode);
    if (!found) Find("the player's code " + CodeText(PlayerCode) + " is not among the candidates");
  }
  // How many guesses the computer has made in this game: one per finished
  // row, and the row now when it has just found the code.
  int made;
  if (ComputerWonStands())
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
void Monkey::CheckTallies() {
  bool player_won = PlayerWonStands(), computer_won = ComputerWonStands(),
       out_of_rows = OutOfRowsStands();  // in Solo too: a lost game counts (docs/fidelity.md)
  if (!clean_) {
    was_player_won_ = player_won;
    was_computer_won_ = computer_won;
    was_out_of_rows_ = out_of_rows;
    want_left_ = LeftTally;
    want_right_ = RightTally;
    return;
  }
  if (player_won && !was_player_won_) ++want_left_, ++totals_.won;
  if (computer_won && !was_computer_won_) ++want_right_, ++totals_.computer_won;
  if (out_of_rows && !was_out_of_rows_) ++want_right_, ++totals_.out_of_rows;
  was_player_won_ = player_won;
  was_computer_won_ = computer_won;
  was_out_of_rows_ = out_of_rows;
  if (LeftTally != want_left_ || RightTally != want_right_) {
    Find("the tallies read " + std::to_string(LeftTally) + " / " + std::to_string(RightTally) +
         " where the outcomes give " + std::to_string(want_left_) + " / " + std::to_string(want_right_));
    want_left_ = LeftTally;
    want_right_ = RightTally;
  }
}

void Monkey::CheckScoreProbe() {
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

void Monkey::Check() {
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

// Page 0 as it is under the keyboard cursor, from the picture the cursor
// saved of it (the mouse's cursor is never on the page).
std::vector<uint8_t> Monkey::PageWithoutCursor() {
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

}  // namespace soak
