// The symbol each colour's peg carries when marks are shown (F2), so that a
// player who cannot tell red from green still can tell the pegs apart.
#pragma once

#include <cstdint>

// A peg of colour peg (1..8) centred at (x, y); No Peg carries none.
void NotePegSymbol(int x, int y, int16_t peg);
