#include "input/regions.h"

#include "game/state.h"
#include "input/mouse.h"
#include "input/pointer.h"
#include "input/screen_places.h"
#include "input/sound_cues.h"

namespace {

struct Region {
  int16_t code;
  ScreenRect rect;
};

// Tested in this order; the first that holds the point wins.
constexpr Region kFixedRegions[] = {
    {RegionPalette, kPaletteArea}, {RegionOK, kOkButton},       {RegionExit, kExitButton},
    {RegionRandom, kRandomButton}, {RegionStart, kStartButton}, {RegionScore, kScoreButton},
    {RegionSetup, kSetupButton},   {RegionStop, kStopButton},
};

// The pointer is in r, both corners included.
bool Inside(const ScreenRect& r) {
  return PointerX >= r.x1 && PointerX <= r.x2 && PointerY >= r.y1 && PointerY <= r.y2;
}

void TakeMousePosition() {
  if (MousePresent) {
    PointerX = MouseX;
    PointerY = MouseY;
  }
}

int16_t RowWidth() { return static_cast<int16_t>(HoleCount * HoleSpacing + (HoleCount == 4 ? 10 : 0)); }

// The setup bar's three button groups; the gaps between buttons count too.
bool InSetupBar() { return Inside(kSetupBarHoles) || Inside(kSetupBarColours) || Inside(kSetupBarMode); }

}  // namespace

int16_t HitTest() {
  TakeMousePosition();
  int16_t result = RegionUnderPointer();
  if (result != RegionNone) SoundClick(660, 10);
  return result;
}

int16_t RegionUnderPointer() {
  int16_t w = RowWidth();
  int16_t result = RegionNone;
  const ScreenPoint player{PlayerBoardOrigin.x, PlayerBoardOrigin.y};
  // Neighbouring bands share their boundary line; the later row wins on it.
  for (int16_t r = 1; r <= MaxRows; ++r) {
    if (Inside(RowBand(player, r, w))) result = r;
  }
  // At the computer's board's place, in Solo as in Duel.
  if (Inside(RowBand(kComputerBoardOrigin, HiddenCodeRow, w))) {
    result = RegionHiddenCode;
  } else {
    bool found = false;
    for (const Region& region : kFixedRegions) {
      if (Inside(region.rect)) {
        result = region.code;
        found = true;
        break;
      }
    }
    if (!found && InSetupBar()) {
      result = RegionSetupBar;
    } else if (!found && Inside(kHelpButton)) {
      result = RegionHelp;
    }
  }
  return result;
}

// Divisions truncate toward zero, so the line y = 48 counts with the first row.
uint8_t PaletteEntryUnderPointer() {
  TakeMousePosition();
  return static_cast<uint8_t>((PointerX - kPaletteArea.x1) / kPaletteStepX +
                              ((PointerY - kPaletteArea.y1 - 1) / kPaletteStepY) * 3 + 1);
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
