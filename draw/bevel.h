// Bevelled boxes and labelled buttons: every panel, frame, button and
// message box of the game.
#pragma once

#include <cstdint>
#include <string>

#include "input/screen_places.h"

void DrawBevelBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t width, int16_t light, int16_t dark,
                  int16_t fill, bool raised);
void DrawButton(int16_t x, int16_t y, int16_t w, int16_t h, bool raised, const std::string& label);
// The same in an outline of the screen's table: DrawButton(OutlineOf(kOkButton), ...).
void DrawButton(const ScreenRect& outline, bool raised, const std::string& label);
