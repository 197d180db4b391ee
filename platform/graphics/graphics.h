// The platform's picture: the graphics library the game draws with
// (graph.h: two 640 x 350 pages of 16 colours), the 80 x 25 text screen
// shown once graphics mode is closed (text_screen.h), and the marks laid
// over the pegs for players who tell colours apart poorly (peg_marks.h).
// graph_state.h and fonts.h are the library's own.
#pragma once

#include "platform/graphics/graph.h"
#include "platform/graphics/peg_marks.h"
#include "platform/graphics/text_screen.h"
