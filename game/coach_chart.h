// The coach's chart: for each game, the codes still possible after each row
// (on a scale of powers of ten), the player's in blue and the expert's on
// the same code in orange, with a title, a legend and the axes' names.
#pragma once

#include <cstdint>
#include <vector>

#include "game/coach.h"

// The text is drawn in 8 x 8 characters: glyph gives a character's 8 rows,
// top first, the most significant bit the leftmost pixel (the program's own
// characters, which the platform holds).
using Glyph8x8 = const uint8_t* (*)(uint8_t character);
void DrawCoachChart(const std::vector<GameReview>& reviews, Glyph8x8 glyph, std::vector<uint32_t>& rgb,
                    int& width, int& height);
