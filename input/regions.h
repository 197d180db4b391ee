// The screen regions a click can hit, and which palette entry or hole lies
// under the pointer inside a region.
#pragma once

#include <cstdint>

enum : int16_t {
  RegionNone = 0,
  // 1..10: the rows of the player's board
  RegionHiddenCode = 11,
  RegionPalette = 12,
  RegionOK = 13,
  RegionExit = 14,
  RegionRandom = 15,
  RegionStart = 16,
  RegionScore = 17,
  RegionSetup = 18,
  RegionStop = 19,
  RegionSetupBar = 20,
  RegionHelp = 21,
};

// Takes the mouse's position, and beeps when the point is in a region.
int16_t HitTest();
// The region at the pointer as it stands, silently.
int16_t RegionUnderPointer();
uint8_t PaletteEntryUnderPointer();
uint8_t BoardHoleUnderPointer();
int16_t HoleUnderPointer();
