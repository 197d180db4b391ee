#include "platform/devices/frame.h"

#include <cstring>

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

const uint8_t* FrameBase(uint8_t* scratch) {
  if (textscr::Active() || !gfx::GraphicsActive() || PegMarksShown()) {
    ComposeFrame(scratch, false);
    return scratch;
  }
  return gfx::PagePixels(gfx::VisualPage());
}

void FramePaletteRgb(uint32_t* rgb16) {
  bool text = textscr::Active() || !gfx::GraphicsActive();
  // The text screen shows the standard 16 colours; graphics go through the palette.
  static const uint8_t kDefaultEga[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  for (int i = 0; i < 16; ++i) rgb16[i] = text ? gfx::EgaRgb(kDefaultEga[i]) : gfx::ShownRgb(i);
}

void ComposeFrameRgb(uint32_t* rgb, bool with_cursor) {
  constexpr int kPixels = gfx::kScreenWidth * gfx::kScreenHeight;
  static uint8_t indices[kPixels];
  ComposeFrame(indices, with_cursor);
  uint32_t lut[16];
  FramePaletteRgb(lut);
  for (int i = 0; i < kPixels; ++i) rgb[i] = lut[indices[i] & 15];
}

}  // namespace plat
