// Images: saving a screen rectangle and putting it back.
//
// Our buffer layout: two 16-bit words, width - 1 and height - 1, then one
// byte (a colour index) per pixel, row by row. So ImageSize = 4 + w * h.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/graphics/graph.h"
#include "platform/graphics/graph_state.h"

namespace gfx {

using detail::gr;

namespace {

constexpr unsigned kImageHeaderBytes = 4;

// Pictures are cut at the screen's edges, never at the viewport's, and
// GetImage and PutImage cut alike: what is put back where it was taken
// restores exactly the pixels that were on the screen.
struct Window {
  int x1, x2, y1, y2;  // absolute, inside the screen; empty when x1 > x2
};

Window OnScreen(int x, int y, int w, int h) {
  return {std::max(x, 0), std::min(x + w - 1, kScreenWidth - 1), std::max(y, 0),
          std::min(y + h - 1, kScreenHeight - 1)};
}

}  // namespace

unsigned ImageSize(int x1, int y1, int x2, int y2) {
  unsigned w = static_cast<unsigned>(std::abs(x2 - x1)) + 1;
  unsigned h = static_cast<unsigned>(std::abs(y2 - y1)) + 1;
  return kImageHeaderBytes + w * h;
}

void GetImage(int x1, int y1, int x2, int y2, void* buffer) {
  if (!detail::Ready()) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  int w = x2 - x1 + 1;
  int h = y2 - y1 + 1;
  auto* out = static_cast<uint8_t*>(buffer);
  uint16_t header[2] = {static_cast<uint16_t>(w - 1), static_cast<uint16_t>(h - 1)};
  std::memcpy(out, header, sizeof header);
  uint8_t* pixels = out + kImageHeaderBytes;
  std::memset(pixels, 0, static_cast<size_t>(w) * h);  // off-screen parts read as 0
  int ax = x1 + gr.vp_x1;
  int ay = y1 + gr.vp_y1;
  Window win = OnScreen(ax, ay, w, h);
  const uint8_t* page = detail::ActivePixels();
  for (int y = win.y1; y <= win.y2 && win.x1 <= win.x2; ++y) {
    std::memcpy(pixels + (y - ay) * w + (win.x1 - ax), page + y * kScreenWidth + win.x1, win.x2 - win.x1 + 1);
  }
}

void PutImage(int x, int y, const void* buffer, int op) {
  if (!detail::Ready()) return;
  const auto* in = static_cast<const uint8_t*>(buffer);
  uint16_t header[2];
  std::memcpy(header, in, sizeof header);
  int w = header[0] + 1;
  int h = header[1] + 1;
  const uint8_t* pixels = in + kImageHeaderBytes;
  int ax = x + gr.vp_x1;
  int ay = y + gr.vp_y1;
  Window win = OnScreen(ax, ay, w, h);
  if (win.x1 > win.x2 || win.y1 > win.y2) return;
  uint8_t* page = detail::ActivePixels();
  int n = win.x2 - win.x1 + 1;
  for (int py = win.y1; py <= win.y2; ++py) {
    const uint8_t* src = pixels + (py - ay) * w + (win.x1 - ax);
    uint8_t* dst = page + py * kScreenWidth + win.x1;
    switch (op) {
      case XORPut:
        for (int i = 0; i < n; ++i) dst[i] = (dst[i] ^ src[i]) & 15;
        break;
      case OrPut:
        for (int i = 0; i < n; ++i) dst[i] = (dst[i] | src[i]) & 15;
        break;
      case AndPut:
        for (int i = 0; i < n; ++i) dst[i] = dst[i] & src[i] & 15;
        break;
      case NotPut:
        for (int i = 0; i < n; ++i) dst[i] = ~src[i] & 15;
        break;
      default:  // CopyPut
        std::memcpy(dst, src, n);
        break;
    }
  }
  detail::NoteDrawing();
}

}  // namespace gfx
