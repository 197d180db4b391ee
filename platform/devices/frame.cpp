/*
 * Builds a frame as one colour index per pixel: the visual page and its peg marks, or the text
 * screen, with the cursor drawn last so it lies on top. The pixel forms run that same composition,
 * then look each index up in a 16-entry table. FrameBase leaves the cursor out and remembers one
 * composition by scratch address and change count, so its caller must not overwrite that buffer
 * between calls.
 */
#include "platform/devices/frame.h"

#include <cstring>

#include "platform/clock/clock.h"
#include "platform/devices/mouse_driver.h"
#include "platform/graphics/graph.h"
#include "platform/graphics/peg_marks.h"
#include "platform/graphics/text_screen.h"

namespace plat {

void ComposeFrame(uint8_t* indices, bool with_cursor) {
  constexpr int kPixels = gfx::kScreenWidth * gfx::kScreenHeight;
  if (textscr::Active() || !gfx::GraphicsActive()) {
    std::memset(indices, 0, kPixels);
    if (textscr::Active()) textscr::RenderInto(indices);
  } else {
    std::memcpy(indices, gfx::PagePixels(gfx::VisualPage()), kPixels);
    DrawPegMarksInto(indices);
  }
  if (with_cursor && mouse::driver::CursorShown()) mouse::driver::DrawCursorInto(indices);
}

uint64_t FrameBaseChanges() { return PictureChanges() + PegMarksChanges(); }

const uint8_t* FrameBase(uint8_t* scratch) {
  // The page and its marks as last composed, and into which scratch.
  static const uint8_t* composed_into = nullptr;
  static uint64_t composed_at = 0;
  if (textscr::Active() || !gfx::GraphicsActive()) {
    // Scratch is about to hold the text screen; forgetting it forces a fresh composition once
    // marks are wanted again, even if the count is unchanged.
    composed_into = nullptr;
    ComposeFrame(scratch, false);
    return scratch;
  }
  if (!PegMarksShown()) {
    composed_into = nullptr;
    return gfx::PagePixels(gfx::VisualPage());
  }
  if (composed_into != scratch || composed_at != FrameBaseChanges()) {
    ComposeFrame(scratch, false);
    composed_into = scratch;
    composed_at = FrameBaseChanges();
  }
  return scratch;
}

void FramePaletteRgb(uint32_t* rgb16) {
  bool text = textscr::Active() || !gfx::GraphicsActive();
  // The text screen shows the standard 16 colours; graphics go through the palette.
  static const uint8_t kDefaultEga[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  for (int i = 0; i < 16; ++i) rgb16[i] = text ? gfx::EgaRgb(kDefaultEga[i]) : gfx::ShownRgb(i);
}

void ComposeFramePixels(uint32_t* out, bool with_cursor, const uint32_t* pixel16) {
  constexpr int kPixels = gfx::kScreenWidth * gfx::kScreenHeight;
  // Static keeps these 224,000 bytes (640 x 350) off the stack; calls share the buffer, so they
  // must not overlap.
  static uint8_t indices[kPixels];
  ComposeFrame(indices, with_cursor);
  for (int i = 0; i < kPixels; ++i) out[i] = pixel16[indices[i] & 15];
}

void ComposeFrameRgb(uint32_t* rgb, bool with_cursor) {
  uint32_t lut[16];
  FramePaletteRgb(lut);
  ComposeFramePixels(rgb, with_cursor, lut);
}

}  // namespace plat
