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

// The title screen: cut short at once, after a while, or at its end.
std::vector<std::string> Monkey::Opening() {
  switch (rng_.Below(3)) {
    case 0:
      return {"wait 1", "key Enter"};
    case 1:
      return {"wait " + std::to_string(rng_.Between(0, 3000)), RandomKey()};
    default:
      return {};
  }
}

std::string Monkey::RandomKey() {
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

std::string Monkey::Flood() {
  int n = rng_.Chance(0.2) ? rng_.Between(100, 600) : rng_.Between(1, 40);
  if (rng_.Chance(0.001)) n = 100'000;
  std::string text;
  for (int i = 0; i < n; ++i) text += static_cast<char>(rng_.Between(0x20, 0x7E));
  if (text.back() == ' ') text.back() = '.';  // a trailing blank would be trimmed by an editor
  return "type " + text;
}

std::string Monkey::ClickIn(const Rect& r) {
  int x = std::clamp(rng_.Between(r.x1, r.x2), 0, 639), y = std::clamp(rng_.Between(r.y1, r.y2), 0, 349);
  const char* button = rng_.Chance(0.85) ? "" : (rng_.Chance(0.5) ? " right" : " middle");
  return "click " + std::to_string(x) + " " + std::to_string(y) + button;
}

std::string Monkey::Anywhere() { return ClickIn(Rect{0, 0, 639, 349}); }

// One step of the keyboard cursor towards a goal, or the Enter that clicks
// it; empty when the goal is given up.
std::string Monkey::StepTowards(Goal& goal) {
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
std::string Monkey::Pursue() {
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
bool Monkey::MessageAreaEmpty() {
  const uint8_t* page = gfx::PagePixels(0);
  uint8_t first = page[kMessageArea.y1 * gfx::kScreenWidth + kMessageArea.x1];
  for (int y = kMessageArea.y1; y <= kMessageArea.y2; ++y)
    for (int x = kMessageArea.x1; x <= kMessageArea.x2; ++x)
      if (page[y * gfx::kScreenWidth + x] != first) return false;
  return true;
}

void Monkey::StartScoreProbe() {
  before_ = PageWithoutCursor();
  probe_ = Probe::Clicked;
}

void Monkey::Aim(const Rect& r, bool probe) { goals_.push_back({r, probe}); }

Rect Monkey::RandomBoardHole(int row_lo, int row_hi) {
  int row = rng_.Between(row_lo, row_hi);
  return BoardHole(PlayerBoardOrigin, row, rng_.Between(1, HoleCount));
}

void Monkey::AimSetup() {
  Aim(kSetup);
  int n = rng_.Between(1, 4);
  for (int i = 0; i < n; ++i) Aim(Around(kBarX[rng_.Below(7)], 339, 5, 4));
  Aim(kOk);
}

void Monkey::AimTheCode() {
  for (int h = 1; h <= HoleCount; ++h) {
    Aim(PaletteEntry(ComputerCode[h]));
    Aim(BoardHole(PlayerBoardOrigin, CurrentRow, h));
  }
  Aim(kOk);
}

// Something the monkey does besides aiming: keys, floods, moves, input
// during the delays that follow an input.
std::string Monkey::Noise() {
  int pick = rng_.Below(100);
  if (pick < 45) return RandomKey();
  if (pick < 60) return Flood();
  if (pick < 80) return "move " + std::to_string(rng_.Below(640)) + " " + std::to_string(rng_.Below(350));
  return Anywhere();
}

void Monkey::Pick(const std::vector<Choice>& choices) {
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

// The next input, or inputs: the probe's dismissal, a step towards the goal
// at hand, or a choice of what to do now, then now and then more at once.
std::vector<std::string> Monkey::Choose() {
  Phase phase = PhaseNow();
  if (probe_ == Probe::BoxStands) {
    probe_ = Probe::Dismissed;
    return {plan_.keyboard ? "key Enter" : Anywhere()};
  }
  if (!goals_.empty() && !rng_.Chance(0.03)) {
    std::string line = Pursue();
    if (!line.empty()) return {line};
  }
  std::vector<std::string> out;
  switch (phase) {
    case Phase::Closing:
      out.push_back(rng_.Chance(0.8) ? RandomKey() : Anywhere());
      break;
    case Phase::Help:
      ChooseInHelp(out);
      break;
    case Phase::ComputerWon:
      ChooseAtYesNo(out);
      break;
    case Phase::InGame:
      ChooseInGame(out);
      break;
    case Phase::Between:
      ChooseBetweenGames(out);
      break;
  }
  if (out.empty()) {
    std::string line = Pursue();
    out.push_back(line.empty() ? Noise() : line);
  }
  AddBusyInput(out);
  return out;
}

void Monkey::ChooseInHelp(std::vector<std::string>& out) {
  auto noise = [&] { out.push_back(Noise()); };
  Pick({{3, [&] { out.push_back("key Esc"); }},
        {4, [&] { out.push_back(rng_.Chance(0.5) ? "key PgDn" : "key NumLock+Keypad3"); }},
        {3, [&] { out.push_back("key PgUp"); }},
        {1, [&] { out.push_back("key Home"); }},
        {3, [&] { out.push_back("key " + std::to_string(rng_.Below(10))); }},
        {3, noise}});
}

void Monkey::ChooseAtYesNo(std::vector<std::string>& out) {
  auto noise = [&] { out.push_back(Noise()); };
  Pick({{5, [&] { Aim(kYes); }}, {5, [&] { Aim(kNo); }}, {3, noise}});
}

// Aims (the goals are pursued from the next look on), or noise.
void Monkey::ChooseInGame(std::vector<std::string>& out) {
  auto noise = [&] { out.push_back(Noise()); };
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
}

void Monkey::ChooseBetweenGames(std::vector<std::string>& out) {
  auto noise = [&] { out.push_back(Noise()); };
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
}

void Monkey::AddBusyInput(std::vector<std::string>& out) {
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
      out.push_back(rng_.Chance(0.3)
                        ? Anywhere()
                        : "move " + std::to_string(rng_.Below(640)) + " " + std::to_string(rng_.Below(350)));
    }
  }
}

}  // namespace soak
