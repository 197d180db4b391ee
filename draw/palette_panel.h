// The palette panel: the colours in play and the No Peg choice.
#pragma once

#include <cstdint>

void DrawPalette(int16_t count);
void MarkPaletteChoice(uint8_t choice, bool mark);

// A click on the palette, in a turn or in the hidden-code entry: the entry
// under the pointer becomes PaletteChoice and is framed; an empty cell of
// the grid is ignored.
void ChoosePaletteEntryUnderPointer();
