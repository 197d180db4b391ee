// Pixels, lines, rectangles and circles.
#include <cstdlib>
#include <utility>

#include "platform/graphics/graph.h"
#include "platform/graphics/graph_state.h"

namespace gfx {

using detail::gr;

namespace detail {

// Classic Bresenham from (x1, y1) to (x2, y2) as given: x-major when
// |dx| >= |dy|, a diagonal step whenever the error term is >= 0, both ends
// drawn. The pattern word is laid from its lowest bit at the first pixel and
// restarts with every call. A thick line adds the two neighbours across the
// major axis, under the same pattern bit.
void PlotLine(const ClipRect& c, int x1, int y1, int x2, int y2, uint8_t color, int write_mode,
              uint16_t pattern, bool thick) {
  int reach = thick ? 1 : 0;
  if ((x1 < c.x1 - reach && x2 < c.x1 - reach) || (x1 > c.x2 + reach && x2 > c.x2 + reach) ||
      (y1 < c.y1 - reach && y2 < c.y1 - reach) || (y1 > c.y2 + reach && y2 > c.y2 + reach)) {
    return;
  }
  int dx = std::abs(x2 - x1);
  int dy = std::abs(y2 - y1);
  int sx = x2 >= x1 ? 1 : -1;
  int sy = y2 >= y1 ? 1 : -1;
  bool x_major = dx >= dy;
  int steps = x_major ? dx : dy;
  int d = x_major ? 2 * dy - dx : 2 * dx - dy;
  int x = x1;
  int y = y1;
  for (int i = 0; i <= steps; ++i) {
    if ((pattern >> (i & 15)) & 1) {
      Plot(c, x, y, color, write_mode);
      if (thick) {
        if (x_major) {
          Plot(c, x, y - 1, color, write_mode);
          Plot(c, x, y + 1, color, write_mode);
        } else {
          Plot(c, x - 1, y, color, write_mode);
          Plot(c, x + 1, y, color, write_mode);
        }
      }
    }
    if (x_major) {
      if (d >= 0) {
        y += sy;
        d -= 2 * dx;
      }
      d += 2 * dy;
      x += sx;
    } else {
      if (d >= 0) {
        x += sx;
        d -= 2 * dy;
      }
      d += 2 * dx;
      y += sy;
    }
  }
}

}  // namespace detail

namespace {

// A line in viewport coordinates with the current style, colour and mode.
void StyledLine(int x1, int y1, int x2, int y2) {
  detail::PlotLine(detail::CurrentClip(), x1 + gr.vp_x1, y1 + gr.vp_y1, x2 + gr.vp_x1, y2 + gr.vp_y1,
                   static_cast<uint8_t>(gr.color), gr.write_mode, gr.line_pattern,
                   gr.thickness == ThickWidth);
}

// An axis-aligned ellipse outline centred on absolute (xm, ym), walked one
// quadrant at a time with an integer error term (x and y never both jump
// more than one pixel), so the outline is closed under 8-connection and a
// four-connected flood fill from the centre stays inside. It reaches exactly
// a pixels left and right and b pixels up and down.
void PlotEllipse(const detail::ClipRect& c, int xm, int ym, int a, int b, uint8_t color) {
  if (a <= 0) return;
  int64_t x = -a;
  int64_t y = 0;
  const int64_t a2 = int64_t{a} * a;
  const int64_t b2 = int64_t{b} * b;
  int64_t err = x * (2 * b2 + x) + b2;
  auto plot4 = [&](int64_t px, int64_t py) {
    int ix = static_cast<int>(px);
    int iy = static_cast<int>(py);
    detail::Plot(c, xm - ix, ym + iy, color, CopyPut);
    detail::Plot(c, xm + ix, ym + iy, color, CopyPut);
    detail::Plot(c, xm + ix, ym - iy, color, CopyPut);
    detail::Plot(c, xm - ix, ym - iy, color, CopyPut);
  };
  do {
    plot4(x, y);
    int64_t e2 = 2 * err;
    if (e2 >= (x * 2 + 1) * b2) {
      ++x;
      err += (x * 2 + 1) * b2;
    }
    if (e2 <= (y * 2 + 1) * a2) {
      ++y;
      err += (y * 2 + 1) * a2;
    }
  } while (x <= 0);
  // Flat ellipses leave the loop before the top and bottom tips.
  while (y < b) {
    ++y;
    plot4(0, y);
  }
}

}  // namespace

void PutPixel(int x, int y, int color) {
  if (!detail::Ready()) return;
  detail::Plot(detail::CurrentClip(), x + gr.vp_x1, y + gr.vp_y1, static_cast<uint8_t>(color & 15), CopyPut);
  detail::NoteDrawing();
}

int GetPixel(int x, int y) {
  x += gr.vp_x1;
  y += gr.vp_y1;
  if (!detail::Inside(detail::ScreenClip(), x, y)) return 0;
  return gr.pages[gr.active_page][y * kScreenWidth + x];
}

void Line(int x1, int y1, int x2, int y2) {
  if (!detail::Ready()) return;
  StyledLine(x1, y1, x2, y2);
  detail::NoteDrawing();
}

void LineTo(int x, int y) {
  if (!detail::Ready()) return;
  StyledLine(gr.cp_x, gr.cp_y, x, y);
  gr.cp_x = x;
  gr.cp_y = y;
  detail::NoteDrawing();
}

void LineRel(int dx, int dy) { LineTo(gr.cp_x + dx, gr.cp_y + dy); }

// Each corner pixel is drawn once, so an exclusive-or outline keeps its
// corners: top x1..x2-1, right y1..y2-1, bottom x1+1..x2, left y1+1..y2.
void Rectangle(int x1, int y1, int x2, int y2) {
  if (!detail::Ready()) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x1 == x2 || y1 == y2) {
    StyledLine(x1, y1, x2, y2);
  } else {
    StyledLine(x1, y1, x2 - 1, y1);
    StyledLine(x2, y1, x2, y2 - 1);
    StyledLine(x1 + 1, y2, x2, y2);
    StyledLine(x1, y1 + 1, x1, y2);
  }
  detail::NoteDrawing();
}

// Corrected for the aspect ratio: the x radius is r, the y radius
// r * Xasp div Yasp. The line style does not apply and the write mode is
// always copy; a thick circle is three outlines, r - 1, r and r + 1.
void Circle(int x, int y, int radius) {
  if (!detail::Ready()) return;
  int xasp = 0;
  int yasp = 0;
  GetAspectRatio(xasp, yasp);
  detail::ClipRect c = detail::CurrentClip();
  int xm = x + gr.vp_x1;
  int ym = y + gr.vp_y1;
  int spread = gr.thickness == ThickWidth ? 1 : 0;
  for (int r = radius - spread; r <= radius + spread; ++r) {
    PlotEllipse(c, xm, ym, r, static_cast<int>(int64_t{r} * xasp / yasp), static_cast<uint8_t>(gr.color));
  }
  detail::NoteDrawing();
}

}  // namespace gfx
