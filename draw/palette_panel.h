// The palette panel: the colours in play and the No Peg choice.
#pragma once

#include <cstdint>

void DrawPalette(int16_t count);
void MarkPaletteChoice(uint8_t choice, bool mark);
