// The expert opponent in Duel, chosen when the program starts (off unless
// asked for): the computer guesses with the strong code-breaker instead of
// picking a code at random, and plays the rest of its turn as ever.
#pragma once

#include "game/state.h"

bool ExpertOpponentChosen();

// The expert's first guess; forgets the rows of any earlier game.
Code ExpertFirstGuess();

// The expert's guess for CurrentRow, from the candidate list (the codes that
// fit every score so far).
Code ExpertNextGuess();

// The score the computer's guess in CurrentRow earned.
void NoteExpertScore(int16_t score);
