// A picture that is no whole multiple of 640 x 480 is made at the next whole
// scale and averaged down: every stroke as heavy as any other, the same
// pixels as the whole-scale drawing where the size is whole, and a partial
// redraw the same as a whole one.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/backends/sdl/frame_blit.h"
#include "platform/backends/sdl/smooth_blit.h"

namespace {

constexpr int kW = blit::kW, kH = blit::kH;
const uint32_t kRgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                           0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

struct Out {
  int w, h;
  letterbox::Rect pic;
  blit::SmoothScaler smooth;
  std::vector<uint32_t> pixels;
  Out(int w_, int h_) : w(w_), h(h_), pic(letterbox::PictureRect(w_, h_, letterbox::Fit::kFill)) {
    pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    smooth.Setup(pic);
  }
  void Draw(const std::vector<uint8_t>& frame, blit::Span s = {0, 0, kW, kH}) {
    smooth.Draw(frame.data(), kRgb, 16, 8, 0, pixels.data(), w, s);
  }
  int64_t Light() const {  // the red channel's sum over the picture
    int64_t sum = 0;
    for (uint32_t p : pixels) sum += (p >> 16) & 255;
    return sum;
  }
};

// One white column (or row) of screen pixels on black gives the same light
// wherever it stands; nearest-neighbour at x2.25 would give some 2 window
// pixels and some 3.
TEST(SmoothBlit, EveryStrokeIsAsHeavyAsAnother) {
  for (auto [w, h] : {std::pair{1000, 750}, {500, 375}}) {
    Out out(w, h);
    int64_t first_col = -1, first_row = -1;
    for (int at : {0, 1, 2, 5, 317, 639}) {
      std::vector<uint8_t> frame(kW * kH, 0);
      for (int y = 0; y < kH; ++y) frame[static_cast<size_t>(y * kW + at)] = 15;
      out.pixels.assign(out.pixels.size(), 0);
      out.Draw(frame);
      int64_t light = out.Light();
      if (first_col < 0) first_col = light;
      // Rounding each window pixel may move it by half a level.
      EXPECT_NEAR(static_cast<double>(light), static_cast<double>(first_col), out.pic.h * 1.0)
          << w << "x" << h << ", column " << at;
    }
    for (int at : {0, 1, 2, 175, 349}) {
      std::vector<uint8_t> frame(kW * kH, 0);
      for (int x = 0; x < kW; ++x) frame[static_cast<size_t>(at * kW + x)] = 15;
      out.pixels.assign(out.pixels.size(), 0);
      out.Draw(frame);
      int64_t light = out.Light();
      if (first_row < 0) first_row = light;
      // Screen rows are 1.37 monitor lines high and stay so: at the whole
      // scale below, some rows are one line more than others.
      double line = 255.0 * out.pic.w * out.pic.h / 480.0 / ((out.pic.w + 639) / 640);
      EXPECT_NEAR(static_cast<double>(light), static_cast<double>(first_row), line + out.pic.w)
          << w << "x" << h << ", row " << at;
    }
  }
}

std::vector<uint8_t> Pattern(int shift) {
  std::vector<uint8_t> f(kW * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      f[static_cast<size_t>(y * kW + x)] = static_cast<uint8_t>((x * 7 + y * 3 + shift) / 5 % 16);
  return f;
}

TEST(SmoothBlit, AtAWholeScaleItDrawsWhatTheWholeScaleDrawingDoes) {
  for (int scale : {1, 2, 3}) {
    Out out(640 * scale, 480 * scale);
    std::vector<uint8_t> frame = Pattern(0);
    out.Draw(frame);
    blit::Scaler whole;
    whole.Setup(out.pic);
    std::vector<uint32_t> want(out.pixels.size(), 0);
    whole.Draw(frame.data(), kRgb, want.data(), out.w, blit::Span{0, 0, kW, kH});
    ASSERT_EQ(out.pixels, want) << "scale " << scale;
  }
}

TEST(SmoothBlit, RedrawingTheChangedSpanEqualsARedrawOfAll) {
  for (auto [w, h] : {std::pair{1000, 750}, {300, 200}, {1, 1}, {2, 1}, {1, 2}}) {
    Out part(w, h), all(w, h);
    std::vector<uint8_t> before = Pattern(0), after = before;
    part.Draw(before);
    blit::Span s{201, 97, 219, 115};
    for (int y = s.y0; y < s.y1; ++y)
      for (int x = s.x0; x < s.x1; ++x) after[static_cast<size_t>(y * kW + x)] = 15;
    part.Draw(after, s);
    all.Draw(after);
    ASSERT_EQ(part.pixels, all.pixels) << w << "x" << h;
  }
}

}  // namespace
