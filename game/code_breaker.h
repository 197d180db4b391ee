// The computer's code-breaker: the list of every code that agrees with all
// the scores its guesses have earned, built after the first guess and
// narrowed after each later one.
#pragma once

#include <cstdint>

#include "game/state.h"

// Fills CandidateList from entry 1, in ascending order (hole 1 most
// significant), with every code that scores `score` against `guess`; hole 5
// of a 4-hole entry is 1. Hides the pointer throughout and, for 5 holes with
// 7 or 8 colours, draws a progress square as each hole-1 colour begins.
void BuildCandidates(Code guess, int16_t score, int16_t& count);

// Keeps, in place and in order, the entries 1..count that score `score`
// against `guess`. Draws nothing.
void FilterCandidates(Code guess, int16_t score, int16_t& count);
