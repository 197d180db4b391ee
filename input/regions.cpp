#include "input/regions.h"

#include "game/state.h"
#include "input/mouse.h"
#include "input/pointer.h"
#include "input/sound_cues.h"

namespace {

struct Rect {
  int16_t code;
  int16_t x1, x2, y1, y2;
};

// Each button's sensitive rectangle lies 6 pixels inside its drawn outline.
// Tested in this order; the first that holds the point wins.
constexpr Rect kFixedRegions[] = {
    {RegionPalette, 13, 102, 48, 122}, {RegionOK, 8, 110, 141, 209},      {RegionExit, 529, 631, 159, 172},
    {RegionRandom, 8, 110, 223, 236},  {RegionStart, 529, 631, 101, 114}, {RegionScore, 8, 110, 250, 263},
    {RegionSetup, 8, 110, 304, 317},   {RegionStop, 529, 631, 130, 143},
};

bool Inside(int16_t x1, int16_t x2, int16_t y1, int16_t y2) {
  return PointerX >= x1 && PointerX <= x2 && PointerY >= y1 && PointerY <= y2;
}

void TakeMousePosition() {
  if (MousePresent) {
    PointerX = MouseX;
    PointerY = MouseY;
  }
}

int16_t RowWidth() { return static_cast<int16_t>(HoleCount * HoleSpacing + (HoleCount == 4 ? 10 : 0)); }

// The setup bar's three button groups; the gaps between buttons count too.
bool InSetupBar() {
  if (PointerY < 332 || PointerY > 345) return false;
  return (PointerX >= 71 && PointerX <= 121) || (PointerX >= 272 && PointerX <= 356) ||
         (PointerX >= 537 && PointerX <= 633);
}

}  // namespace

int16_t HitTest() {
  int16_t w = RowWidth();
  TakeMousePosition();
  int16_t result = RegionNone;
  const int16_t ox = PlayerBoardOrigin.x, oy = PlayerBoardOrigin.y;
  // Neighbouring bands share their boundary line; the later row wins on it.
  for (int16_t r = 1; r <= MaxRows; ++r) {
    if (PointerY >= oy + 5 + 25 * (r - 1) && PointerY <= oy + 5 + 25 * r && PointerX >= ox + 10 &&
        PointerX < ox + w)
      result = r;
  }
  if (Inside(330, static_cast<int16_t>(319 + w), 288, 313)) {
    result = RegionHiddenCode;
  } else {
    bool found = false;
    for (const Rect& rect : kFixedRegions) {
      if (Inside(rect.x1, rect.x2, rect.y1, rect.y2)) {
        result = rect.code;
        found = true;
        break;
      }
    }
    if (!found && InSetupBar()) {
      result = RegionSetupBar;
    } else if (!found && Inside(8, 110, 277, 290)) {
      result = RegionHelp;
    }
  }
  if (result != RegionNone) SoundClick(660, 10);
  return result;
}

// Divisions truncate toward zero, so the line y = 48 counts with the first row.
uint8_t PaletteEntryUnderPointer() {
  TakeMousePosition();
  return static_cast<uint8_t>((PointerX - 13) / 30 + ((PointerY - 49) / 25) * 3 + 1);
}

uint8_t BoardHoleUnderPointer() {
  TakeMousePosition();
  int16_t t;
  if (HoleCount == 4) {
    t = static_cast<int16_t>(PointerX - PlayerBoardOrigin.x - 13);
    if (t > 131) t = 131;
  } else {
    t = static_cast<int16_t>(PointerX - PlayerBoardOrigin.x - 6);
    if (t > 144) t = 144;
  }
  // A button released during the hit test's beep moves the mouse position
  // off the row before this reads it: left of the first hole counts as it.
  int16_t hole = static_cast<int16_t>(t / HoleSpacing + 1);
  if (hole < 1) hole = 1;
  return static_cast<uint8_t>(hole);
}

int16_t HoleUnderPointer() {
  TakeMousePosition();
  int16_t hole = static_cast<int16_t>((PointerX - 328) / HoleSpacing + 1);
  if (hole > HoleCount) hole = HoleCount;
  if (hole < 1) hole = 1;  // the mouse left the row during the hit test's beep
  return hole;
}
