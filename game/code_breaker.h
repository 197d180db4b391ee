// The computer's code-breaker: the list of every code that agrees with all
// the scores its guesses have earned, built after the first guess and
// narrowed after each later one.
#pragma once

#include <cstdint>

#include "game/state.h"

// What the full search tells whoever shows it: that it starts, that a hole-1
// colour begins (only for 5 holes with 7 or 8 colours, the two searches long
// enough to want a progress bar) and that it is over. The game flow hides the
// pointer and draws the progress squares; left empty, the search draws
// nothing.
struct CandidateSearchHooks {
  void (*started)() = nullptr;
  void (*colour_begins)(int16_t first_hole_colour) = nullptr;
  void (*finished)() = nullptr;
};
extern CandidateSearchHooks CandidateSearchProgress;

// Fills CandidateList from entry 1, in ascending order (hole 1 most
// significant), with every code that scores `score` against `guess`; hole 5
// of a 4-hole entry is 1. Reports its progress through the hooks above.
void BuildCandidates(Code guess, int16_t score, int16_t& count);

// Keeps, in place and in order, the entries 1..count that score `score`
// against `guess`. Draws nothing.
void FilterCandidates(Code guess, int16_t score, int16_t& count);
