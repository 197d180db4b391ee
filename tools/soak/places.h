// The monkey's dice and where it aims: the game's places (input/screen_places.h)
// and the monkey's own choices inside them.
#pragma once

#include <cstdint>

#include "game/state.h"
#include "input/screen_places.h"

namespace soak {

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

inline Rect Around(int x, int y, int dx, int dy) {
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

inline Rect PaletteEntry(int e) {
  ScreenPoint p = PaletteEntryCentre(e);
  return Around(p.x, p.y, 8, 7);
}

inline Rect BoardHole(const BoardOrigin& o, int row, int hole) {
  ScreenPoint p = HoleCentre({o.x, o.y}, row, hole, HoleCount, HoleSpacing);
  return Around(p.x, p.y, 6, 6);
}

// A hole of the hidden-code row of the computer's board (the code entry),
// around the middle of the span that HoleUnderPointer gives to it.
inline Rect EntryHole(int hole) {
  ScreenPoint p = HoleCentre(kComputerBoardOrigin, HiddenCodeRow, hole, HoleCount, HoleSpacing);
  return Around(328 + HoleSpacing * (hole - 1) + HoleSpacing / 2, p.y, 6, 6);
}

// Every key name the runner knows.
inline const char* const kKeyNames[] = {
    "Enter",   "Esc",         "Escape",    "Up",       "Down",    "Left",    "Right",   "Home",    "End",
    "PgUp",    "PageUp",      "PgDn",      "PageDown", "Ins",     "Insert",  "Del",     "Delete",  "F1",
    "F2",      "F3",          "F4",        "F5",       "F6",      "F7",      "F8",      "F9",      "F10",
    "Keypad0", "Keypad1",     "Keypad2",   "Keypad3",  "Keypad4", "Keypad5", "Keypad6", "Keypad7", "Keypad8",
    "Keypad9", "KeypadEnter", "Backspace", "Tab",      "Space",
};

}  // namespace soak
