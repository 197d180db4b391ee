// Patterned fills: Bar and FloodFill.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/graphics/graph.h"
#include "platform/graphics/graph_state.h"

namespace gfx {

using detail::gr;

namespace detail {

namespace {

// One byte per row, row 0 first, the MSB the leftmost pixel; rows and columns
// follow the absolute screen position (y mod 8, x mod 8).
const uint8_t kFillPatterns[12][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // EmptyFill
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // SolidFill
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // LineFill
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // LtSlashFill
    {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70},  // SlashFill
    {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1},  // BkSlashFill
    {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B},  // LtBkSlashFill
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // HatchFill
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // XHatchFill
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // InterleaveFill
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // WideDotFill
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // CloseDotFill
};

}  // namespace

uint8_t FillRow(int pattern, int y) { return kFillPatterns[pattern][y & 7]; }

// The 0 bits of a pattern paint the background, not leave the pixel alone.
void FillSpan(int x1, int x2, int y) {
  uint8_t* row = ActivePixels() + y * kScreenWidth;
  uint8_t bits = FillRow(gr.fill_pattern, y);
  uint8_t color = static_cast<uint8_t>(gr.fill_color);
  if (bits == 0x00 || bits == 0xFF) {
    std::memset(row + x1, bits ? color : 0, x2 - x1 + 1);
    return;
  }
  for (int x = x1; x <= x2; ++x) row[x] = ((bits >> (7 - (x & 7))) & 1) ? color : 0;
}

}  // namespace detail

// Filled in the fill style, both corners included, no outline; the line
// style and the write mode do not apply.
void Bar(int x1, int y1, int x2, int y2) {
  if (!detail::Ready()) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  detail::ClipRect c = detail::CurrentClip();
  x1 = std::max(x1 + gr.vp_x1, c.x1);
  x2 = std::min(x2 + gr.vp_x1, c.x2);
  y1 = std::max(y1 + gr.vp_y1, c.y1);
  y2 = std::min(y2 + gr.vp_y1, c.y2);
  for (int y = y1; y <= y2 && x1 <= x2; ++y) detail::FillSpan(x1, x2, y);
  detail::NoteDrawing();
}

// Four-connected: pixels that touch only at a corner are not neighbours, so
// a 45-degree line of single pixels holds the fill. The region is found on
// the picture as it was before any of it is painted, so a fill colour equal
// to the border colour cannot confuse it; it stops at the clipping edges.
void FloodFill(int x, int y, int border) {
  if (!detail::Ready()) return;
  static uint8_t seen[kScreenWidth * kScreenHeight];
  const detail::ClipRect c = detail::CurrentClip();
  const uint8_t* page = detail::ActivePixels();
  const uint8_t stop = static_cast<uint8_t>(border & 15);
  x += gr.vp_x1;
  y += gr.vp_y1;
  if (!detail::Inside(c, x, y) || page[y * kScreenWidth + x] == stop) return;
  std::memset(seen, 0, sizeof seen);
  auto open = [&](int px, int py) {
    int i = py * kScreenWidth + px;
    return !seen[i] && page[i] != stop;
  };
  struct Span {
    int x1, x2, y;
  };
  std::vector<Span> spans;
  std::vector<std::pair<int, int>> todo{{x, y}};
  while (!todo.empty()) {
    auto [sx, sy] = todo.back();
    todo.pop_back();
    if (!open(sx, sy)) continue;
    int left = sx;
    int right = sx;
    while (left > c.x1 && open(left - 1, sy)) --left;
    while (right < c.x2 && open(right + 1, sy)) ++right;
    std::memset(seen + sy * kScreenWidth + left, 1, right - left + 1);
    spans.push_back({left, right, sy});
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < c.y1 || ny > c.y2) continue;
      for (int px = left; px <= right; ++px) {
        if (open(px, ny) && (px == left || !open(px - 1, ny))) todo.emplace_back(px, ny);
      }
    }
  }
  for (const Span& s : spans) detail::FillSpan(s.x1, s.x2, s.y);
  detail::NoteDrawing();
}

}  // namespace gfx
