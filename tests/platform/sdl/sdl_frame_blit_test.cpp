// The window redraws only what changed: after any change, drawing just the
// changed spans leaves the window's pixels exactly as a whole redraw would.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/backends/sdl/frame_blit.h"

namespace {

constexpr int kW = blit::kW, kH = blit::kH;

struct Window {
  int w, h;
  std::vector<uint32_t> pixels;
  blit::Scaler scaler;
  Window(int w_, int h_) : w(w_), h(h_), pixels(static_cast<size_t>(w_) * h_, 0xDEAD) {
    scaler.Setup(letterbox::PictureRect(w, h));
  }
};

uint32_t kPalette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                         0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

void DrawAll(Window& win, const std::vector<uint8_t>& frame) {
  win.scaler.Draw(frame.data(), kPalette, win.pixels.data(), win.w, blit::Span{0, 0, kW, kH});
}

// A 16 x 16 square of colour c at (x, y) on a patterned screen.
std::vector<uint8_t> Screen(int x, int y, uint8_t c) {
  std::vector<uint8_t> f(kW * kH);
  for (int j = 0; j < kH; ++j)
    for (int i = 0; i < kW; ++i) f[j * kW + i] = static_cast<uint8_t>((i / 8 + j / 5) % 7);
  for (int j = y; j < y + 16 && j < kH; ++j)
    for (int i = x; i < x + 16 && i < kW; ++i) f[j * kW + i] = c;
  return f;
}

TEST(FrameBlit, ChangedSpansCoverEveryChangedPixelAndNoMoreRows) {
  std::vector<uint8_t> a = Screen(100, 50, 15), b = Screen(104, 53, 15);
  blit::Span spans[4];
  ASSERT_EQ(blit::ChangedSpans(a.data(), a.data(), spans, 4), 0);
  int n = blit::ChangedSpans(a.data(), b.data(), spans, 4);
  ASSERT_EQ(n, 1);  // the two squares overlap in rows: one run
  EXPECT_EQ(spans[0].y0, 50);
  EXPECT_EQ(spans[0].y1, 69);
  EXPECT_EQ(spans[0].x0, 100);
  EXPECT_EQ(spans[0].x1, 120);
  // Far apart: two runs, each as wide as its own change.
  std::vector<uint8_t> c = Screen(0, 0, 15), d = Screen(600, 330, 15);
  n = blit::ChangedSpans(c.data(), d.data(), spans, 4);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(spans[0].y0, 0);
  EXPECT_EQ(spans[0].y1, 16);
  EXPECT_EQ(spans[1].y0, 330);
  EXPECT_EQ(spans[1].y1, 346);
  EXPECT_EQ(spans[1].x0, 600);
  // With room for only one, it takes in all the rest.
  n = blit::ChangedSpans(c.data(), d.data(), spans, 1);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(spans[0].y0, 0);
  EXPECT_EQ(spans[0].y1, 346);
  EXPECT_EQ(spans[0].x0, 0);
  EXPECT_EQ(spans[0].x1, 616);
}

// At sizes that stretch unevenly, shrink below one pixel a screen pixel, or
// are tiny, a partial redraw after each step of a moving square equals a
// whole redraw, and touches nothing outside the rectangle it reports.
TEST(FrameBlit, PartialRedrawEqualsWholeRedrawAtAnySize) {
  for (auto [w, h] : {std::pair{640, 480}, {1003, 777}, {1920, 1080}, {300, 200}, {1, 1}, {7, 3}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    Window partial(w, h), whole(w, h);
    std::vector<uint8_t> shown = Screen(0, 0, 15);
    DrawAll(partial, shown);
    for (int step = 1; step < 16; ++step) {
      std::vector<uint8_t> next = Screen(step * 16 % 630, step * 9 % 340, static_cast<uint8_t>(8 + step % 8));
      blit::Span spans[8];
      int n = blit::ChangedSpans(shown.data(), next.data(), spans, 8);
      std::vector<uint32_t> before = partial.pixels;
      for (int i = 0; i < n; ++i)
        partial.scaler.Draw(next.data(), kPalette, partial.pixels.data(), w, spans[i]);
      DrawAll(whole, next);
      ASSERT_EQ(partial.pixels, whole.pixels) << "step " << step;
      // Outside the reported rectangles nothing changed.
      std::vector<char> inside(partial.pixels.size(), 0);
      for (int i = 0; i < n; ++i) {
        letterbox::Rect r = partial.scaler.WindowRect(spans[i]);
        for (int y = r.y; y < r.y + r.h; ++y)
          for (int x = r.x; x < r.x + r.w; ++x) inside[static_cast<size_t>(y) * w + x] = 1;
      }
      size_t changed_outside = 0;
      for (size_t p = 0; p < inside.size(); ++p)
        changed_outside += !inside[p] && partial.pixels[p] != before[p];
      ASSERT_EQ(changed_outside, 0u) << "step " << step;
      shown = next;
    }
  }
}

// Each window pixel shows the screen pixel the pointer maps it to.
TEST(FrameBlit, WindowPixelShowsTheScreenPixelThePointerMapsTo) {
  std::vector<uint8_t> f(kW * kH);
  for (int j = 0; j < kH; ++j)
    for (int i = 0; i < kW; ++i) f[j * kW + i] = static_cast<uint8_t>((i * 3 + j * 5) % 16);
  for (auto [w, h] : {std::pair{640, 480}, {1920, 1080}, {1003, 777}}) {
    Window win(w, h);
    DrawAll(win, f);
    letterbox::Rect r = letterbox::PictureRect(w, h);
    for (int y = r.y; y < r.y + r.h; y += 3)
      for (int x = r.x; x < r.x + r.w; x += 5) {
        int sx, sy;
        letterbox::WindowToScreen(r, x, y, sx, sy);
        ASSERT_EQ(win.pixels[y * w + x], kPalette[f[sy * kW + sx]])
            << w << "x" << h << " at " << x << "," << y;
      }
    // The bars are not the picture's to draw.
    EXPECT_EQ(win.pixels[0], r.x > 0 || r.y > 0 ? 0xDEADu : kPalette[f[0]]);
  }
}

}  // namespace
