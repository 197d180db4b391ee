// Bevelled boxes and labelled buttons: every panel, frame, button and
// message box of the game.
#pragma once

#include <cstdint>
#include <string>

void DrawBevelBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t width, int16_t light, int16_t dark,
                  int16_t fill, bool raised);
void DrawButton(int16_t x, int16_t y, int16_t w, int16_t h, bool raised, const std::string& label);
