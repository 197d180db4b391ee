// The picture a player sees, composed from the platform's state.
#pragma once

#include <cstdint>
#include <vector>

namespace plat {

// 640 x 350 colour indices: the visual page with the pegs' marks when they
// are shown, or the text screen once graphics mode is closed, with the mouse
// driver's cursor drawn in when with_cursor.
void ComposeFrame(uint8_t* indices, bool with_cursor);

// The same as 0xRRGGBB pixels through the palette in force.
void ComposeFrameRgb(uint32_t* rgb, bool with_cursor);

// The same with each of the 16 indices given as the pixel value pixel16[i]
// (a backend's own pixel format, from FramePaletteRgb).
void ComposeFramePixels(uint32_t* out, bool with_cursor, const uint32_t* pixel16);

// The picture under the cursor: the visual page itself, or, drawn into
// scratch (640 x 350), the page with the pegs' marks or the text screen once
// graphics mode is closed. The page with its marks is composed again only
// when the screen or the marks have changed since it was last composed into
// the same scratch, so a pointer move with the marks on composes nothing.
const uint8_t* FrameBase(uint8_t* scratch);

// Goes up whenever the picture FrameBase gives may differ from the last one:
// a change of the screen's or of the pegs' marks.
uint64_t FrameBaseChanges();

// The 0xRRGGBB colour of each of the 16 indices of a composed frame.
void FramePaletteRgb(uint32_t* rgb16);

}  // namespace plat
