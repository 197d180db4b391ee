// The picture a player sees, composed from the platform's state.
#pragma once

#include <cstdint>
#include <vector>

namespace plat {

// 640 x 350 colour indices: the visual page, or the text screen once graphics
// mode is closed, with the mouse driver's cursor drawn in when with_cursor.
void ComposeFrame(uint8_t* indices, bool with_cursor);

// The same as 0xRRGGBB pixels through the palette in force.
void ComposeFrameRgb(uint32_t* rgb, bool with_cursor);

}  // namespace plat
