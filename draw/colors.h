// The colour numbers the screen is drawn in, named by what they show once
// the graphics are up: colour 6 is set to show black (BringUpGraphics), and
// the main screen sets the background, colour 0, to show light grey.
#pragma once

#include <cstdint>

enum ScreenColor : int16_t {
  ColorBlue = 1,
  ColorBlack = 6,  // brown on the adapter, made black
  ColorLightGrey = 7,
  ColorYellow = 14,
  ColorWhite = 15,
};
