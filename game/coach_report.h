// The coach's review written out: a table for a person, and JSON for
// programs (docs/coach.md).
#pragma once

#include <string>
#include <vector>

#include "game/coach.h"

std::string CoachText(const std::vector<GameReview>& reviews);
std::string CoachJson(const std::vector<GameReview>& reviews);
