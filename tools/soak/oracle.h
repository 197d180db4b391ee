// The scoring the soak checks the computer against, written again from the
// rules rather than taken from the game.
#pragma once

#include <string>

#include "game/state.h"

namespace soak {

bool SameCode(const Code& a, const Code& b);
// Black squares for right colour in the right hole, white for each further
// right colour in a wrong hole: 10 x black + white.
int Score(const Code& guess, const Code& code);
std::string CodeText(const Code& c);

}  // namespace soak
