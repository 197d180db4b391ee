// In keyboard mode, what lies under the cursor, told to whoever listens
// (platform/run/announce.h) so that a player who cannot see the screen knows
// where the cursor is. Telling draws nothing and takes no time.
#pragma once

#include <string>

#include "game/state.h"

// A code's pegs, holes 1..HoleCount, as they are told: "5 1 1 3".
std::string PegsText(const Code& code);
// Tells a peg placed in a hole of a row (11: the hidden code's).
void TellPegPlaced(int16_t row, int16_t hole, int value);

// The place under the cursor in the words of Told::CursorOn.
std::string CursorPlaceText();
// Tells it in keyboard mode when the cursor stands somewhere else than when
// last told or something else was told since, or always when `always`;
// nothing when nobody listens.
void TellCursorPlace(bool always);
