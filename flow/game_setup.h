// Setting up a new game, and drawing a random code into a row.
#pragma once

#include <cstdint>

#include "game/state.h"

// Redraws the palette and the tallies for the current settings, draws the
// boards (in Duel the computer's first, with the hidden-code entry), resets
// the game's and the turn's state and hides a new code under "?" marks.
void SetUpBoards();

// One random colour into each hole of the row, peg by peg with their clicks;
// the code is left in ScratchCode, hole 5 of a 4-hole code holding 33.
void RandomCode(int16_t origin_x, int16_t origin_y, int16_t row);

// A row just scored, told to whoever listens (platform/run/announce.h).
void TellScoredRow(bool computer, int16_t row, const Code& guess, int16_t score);
