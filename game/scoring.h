// Scoring a guess against a code: ten for every right colour in the right
// hole, one for every further right colour in a wrong hole.
#pragma once

#include <cstdint>

#include "game/state.h"

// Compares holes 1..HoleCount (4 or 5) and returns 10 x black + white.
// Rewrites MatchPairs with (hole in guess, hole in code), the black matches
// first; pairs above the new count are left as they were.
int16_t ScoreGuess(Code guess, Code code);
