// Helpers for the message box and dialog tests: whole runs that stop at a
// wait for input, the screen there, the clicks that place pegs, and the check
// of a bevelled message box.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/state.h"
#include "platform/backends/headless/headless.h"
#include "platform/devices/mouse_driver.h"
#include "platform/graphics/graph.h"
#include "tests/support/seeded.h"
#include "tests/support/start_keys.h"

namespace dialogs_test {

using Screen = std::vector<uint8_t>;  // 640 x 350 colour numbers, row by row

struct Rect {
  int x1, y1, x2, y2;
};
constexpr Rect kMessageArea{523, 190, 637, 324};
constexpr Rect kInstructionArea{124, 35, 306, 283};

// What the screen (the working page, without the mouse driver's arrow) and
// the mouse pointer are once a run waits for input with no script left.
struct Stop {
  Screen page;
  int mouse_x = 0, mouse_y = 0;
};

inline Screen CurrentPage() {
  const uint8_t* p = gfx::PagePixels(0);
  return Screen(p, p + gfx::kScreenWidth * gfx::kScreenHeight);
}

// Runs the program until it waits for input after the script's last command.
inline Stop RunTo(const std::string& script, const plat::RunSettings& settings) {
  const bool keyboard = !settings.args.empty();
  int code =
      headless::RunScript(PastTheWelcome(keyboard) + script + PastTheClosingScreen(keyboard), settings);
  EXPECT_EQ(code, headless::kExitScriptEnded) << "the run should stop at a wait for input:\n" << script;
  return Stop{CurrentPage(), mouse::driver::X(), mouse::driver::Y()};
}

// A Duel game in row 3, as the outcome kinds expect it: a code to reveal
// (the row number shows in MessagePlayerWon and MessageComputerWon) and both boards' origins.
inline void SetUpDuelRow3() {
  PlayerBoardOrigin = {122, 33};
  ComputerBoardOrigin = {320, 33};
  ComputerCode = Code{{1, 2, 3, 4, HoleUnused}};
  CurrentRow = 3;
  GameUndecided = 1;
}

inline bool SameCode(const Code& a, const Code& b) { return std::equal(a.peg, a.peg + 5, b.peg); }

inline int At(const Screen& page, int x, int y) { return page[y * gfx::kScreenWidth + x]; }

inline bool Inside(const Rect& r, int x, int y) { return x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2; }

// Pixels that differ between two pages, leaving out one rectangle.
inline int DifferencesOutside(const Screen& a, const Screen& b, const Rect& left_out) {
  int n = 0;
  for (int y = 0; y < gfx::kScreenHeight; ++y)
    for (int x = 0; x < gfx::kScreenWidth; ++x)
      if (!Inside(left_out, x, y) && At(a, x, y) != At(b, x, y)) ++n;
  return n;
}

inline int DifferencesInside(const Screen& a, const Screen& b, const Rect& r) {
  int n = 0;
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x) n += At(a, x, y) != At(b, x, y);
  return n;
}

// Whether the pixel shows the colour: 0 and 7 both show light grey, 6 black.
inline bool Shows(const Screen& page, int x, int y, int colour) {
  return gfx::ShownRgb(At(page, x, y)) == gfx::ShownRgb(colour);
}

// Pixels of the rectangle that do not show the colour.
inline int CountNotShowing(const Screen& page, const Rect& r, int colour) {
  int n = 0;
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x) n += !Shows(page, x, y, colour);
  return n;
}

constexpr int kGrey = 7;  // the background

// ---- Script pieces -------------------------------------------------------

inline std::string Click(int x, int y) {
  return "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// The buttons and places a player clicks.
inline const std::string kStart = Click(580, 107);
inline const std::string kStop = Click(580, 136);
inline const std::string kExit = Click(580, 165);
inline const std::string kOK = Click(59, 175);
inline const std::string kRandom = Click(59, 229);
inline const std::string kScore = Click(59, 256);
inline const std::string kHelp = Click(59, 283);
inline const std::string kSetup = Click(59, 310);
// A click on nothing in particular, to dismiss a box.
inline const std::string kDismiss = Click(400, 10);

// Palette entry 1..9, row by row.
inline std::string PaletteEntry(int entry) {
  return Click(28 + 30 * ((entry - 1) % 3), 65 + 25 * ((entry - 1) / 3));
}

// Colour by colour into the hidden-code row (four holes).
inline std::string PlaceHiddenCode(const std::vector<int>& colours) {
  std::string s;
  for (int h = 1; h <= static_cast<int>(colours.size()); ++h)
    s += PaletteEntry(colours[h - 1]) + Click(320 + 33 * h - 3, 300);
  return s;
}

// Colour by colour into a row of the player's Duel board (four holes).
inline std::string PlaceGuess(int row, const std::vector<int>& colours) {
  std::string s;
  for (int h = 1; h <= static_cast<int>(colours.size()); ++h)
    s += PaletteEntry(colours[h - 1]) + Click(122 + 33 * h - 3, 33 + 25 * row - 8);
  return s;
}

// ---- The boxes --------------------------------------------------------------

struct BoxSpec {
  Rect rect;
  int fill;
  bool raised;
  int text;
};

// A box with a 3-pixel rim: raised, dark grey (8) at the left and top and
// black (6) at the right and bottom; sunken, the other way round. Its inside
// holds only the fill and the text colour, and the text is there.
inline void ExpectBox(const Screen& page, const BoxSpec& box) {
  const Rect& r = box.rect;
  const int first = box.raised ? 8 : 6, second = box.raised ? 6 : 8;
  int wrong_rim = 0;
  for (int i = 0; i < 3; ++i) {
    for (int y = r.y1 + i; y <= r.y2 - i; ++y) wrong_rim += !Shows(page, r.x1 + i, y, first);
    for (int x = r.x1 + i; x <= r.x2 - i; ++x) wrong_rim += !Shows(page, x, r.y1 + i, first);
    for (int y = r.y1 + i + 1; y <= r.y2 - i; ++y) wrong_rim += !Shows(page, r.x2 - i, y, second);
    for (int x = r.x1 + i + 1; x < r.x2 - i; ++x) wrong_rim += !Shows(page, x, r.y2 - i, second);
  }
  int grey_around = 0;
  for (int x = r.x1 - 1; x <= r.x2 + 1; ++x)
    grey_around += Shows(page, x, r.y1 - 1, kGrey) + Shows(page, x, r.y2 + 1, kGrey);
  for (int y = r.y1; y <= r.y2; ++y)
    grey_around += Shows(page, r.x1 - 1, y, kGrey) + Shows(page, r.x2 + 1, y, kGrey);
  EXPECT_EQ(grey_around, 2 * (r.x2 - r.x1 + 3) + 2 * (r.y2 - r.y1 + 1)) << "background all round the box";
  EXPECT_EQ(wrong_rim, 0) << "rim of the box (" << r.x1 << "," << r.y1 << ")-(" << r.x2 << "," << r.y2 << ")";
  int fill = 0, text = 0, other = 0;
  for (int y = r.y1 + 3; y <= r.y2 - 3; ++y)
    for (int x = r.x1 + 3; x <= r.x2 - 3; ++x) {
      if (Shows(page, x, y, box.fill))
        ++fill;
      else if (Shows(page, x, y, box.text))
        ++text;
      else
        ++other;
    }
  EXPECT_EQ(other, 0) << "the inside holds only fill " << box.fill << " and text colour " << box.text;
  EXPECT_GT(text, 50) << "text in colour " << box.text;
  EXPECT_GT(fill, text) << "filled in colour " << box.fill;
}

}  // namespace dialogs_test
