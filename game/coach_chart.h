// The coach's chart: for each game, the codes still possible after each row
// (on a scale of powers of ten), the player's in blue and the expert's on
// the same code in orange.
#pragma once

#include <cstdint>
#include <vector>

#include "game/coach.h"

void DrawCoachChart(const std::vector<GameReview>& reviews, std::vector<uint32_t>& rgb, int& width,
                    int& height);
