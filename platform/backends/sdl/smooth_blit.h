// Drawing the frame at a size that is no whole multiple of 640 x 480 (a
// window filled, or one smaller than 640 x 480): the picture is made at the
// next whole scale up, every screen pixel the same size, and averaged down
// to the window's pixels, so that every stroke stays as thick as its
// neighbours instead of some doubled and some dropped.
// Plain C++ so that it can be checked without a window.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/backends/sdl/frame_blit.h"
#include "platform/backends/sdl/letterbox.h"

namespace blit {

class SmoothScaler {
 public:
  void Setup(const letterbox::Rect& picture) {
    pic_ = picture;
    scale_ = 1;
    while (letterbox::kUnitWidth * scale_ < pic_.w || letterbox::kUnitHeight * scale_ < pic_.h) ++scale_;
    int big_w = letterbox::kUnitWidth * scale_, big_h = letterbox::kUnitHeight * scale_;
    // Big column X shows screen column X / scale; big row Y the screen row
    // whose stretched band holds its centre, as at any whole scale.
    std::vector<int> col_of(static_cast<size_t>(big_w)), row_of(static_cast<size_t>(big_h));
    for (int x = 0; x < big_w; ++x) col_of[static_cast<size_t>(x)] = x / scale_;
    for (int y = 0; y < big_h; ++y)
      row_of[static_cast<size_t>(y)] =
          letterbox::Clamp(letterbox::FloorDiv((2 * int64_t{y} + 1) * kH, 2 * int64_t{big_h}), 0, kH - 1);
    Weigh(pic_.w, big_w, col_of, kW, cols_);
    Weigh(pic_.h, big_h, row_of, kH, rows_);
  }

  // The window rectangle whose pixels take in some of the screen span.
  letterbox::Rect WindowRect(const Span& s) const {
    if (pic_.w <= 0 || pic_.h <= 0 || s.x0 >= s.x1 || s.y0 >= s.y1)
      return letterbox::Rect{pic_.x, pic_.y, 0, 0};
    int x0 = cols_.first[static_cast<size_t>(s.x0)], x1 = cols_.last[static_cast<size_t>(s.x1 - 1)] + 1;
    int y0 = rows_.first[static_cast<size_t>(s.y0)], y1 = rows_.last[static_cast<size_t>(s.y1 - 1)] + 1;
    return letterbox::Rect{pic_.x + x0, pic_.y + y0, x1 - x0, y1 - y0};
  }

  // Draws the window pixels that take in the span of frame (colour indices),
  // through rgb (0xRRGGBB), packed with the target's channel shifts.
  void Draw(const uint8_t* frame, const uint32_t* rgb, int r_shift, int g_shift, int b_shift,
            uint32_t* pixels, int pitch_px, const Span& s) const {
    letterbox::Rect r = WindowRect(s);
    r.x -= pic_.x;
    r.y -= pic_.y;
    for (int j = r.y; j < r.y + r.h; ++j) {
      uint32_t* dst = pixels + int64_t{pic_.y + j} * pitch_px + pic_.x;
      for (int i = r.x; i < r.x + r.w; ++i) {
        int64_t sum[3] = {0, 0, 0};
        for (size_t a = rows_.start[static_cast<size_t>(j)]; a < rows_.start[static_cast<size_t>(j) + 1];
             ++a) {
          const uint8_t* src = frame + rows_.src[a] * kW;
          for (size_t b = cols_.start[static_cast<size_t>(i)]; b < cols_.start[static_cast<size_t>(i) + 1];
               ++b) {
            int64_t w = int64_t{rows_.weight[a]} * cols_.weight[b];
            uint32_t c = rgb[src[cols_.src[b]] & 15];
            sum[0] += w * ((c >> 16) & 255);
            sum[1] += w * ((c >> 8) & 255);
            sum[2] += w * (c & 255);
          }
        }
        int64_t total = int64_t{rows_.total} * cols_.total;
        auto channel = [&](int k) { return static_cast<uint32_t>((sum[k] + total / 2) / total); };
        dst[i] = (channel(0) << r_shift) | (channel(1) << g_shift) | (channel(2) << b_shift);
      }
    }
  }

  const letterbox::Rect& Picture() const { return pic_; }

 private:
  // For each window pixel along one axis, the screen pixels it averages and
  // their weights (start[i] .. start[i + 1] in src and weight); for each
  // screen pixel, the first and last window pixel that takes it in.
  struct Axis {
    std::vector<size_t> start;
    std::vector<int> src, weight;
    std::vector<int> first, last;
    int total = 1;
  };

  // Window pixel i covers big pixels [i * big / size, (i + 1) * big / size):
  // counted in 1/size of a big pixel, each window pixel covers `big` units.
  static void Weigh(int size, int big, const std::vector<int>& screen_of, int count, Axis& axis) {
    axis = Axis{};
    axis.total = big;
    axis.first.assign(static_cast<size_t>(count), size > 0 ? size - 1 : 0);
    axis.last.assign(static_cast<size_t>(count), 0);
    axis.start.push_back(0);
    for (int i = 0; i < size; ++i) {
      int64_t from = int64_t{i} * big, to = int64_t{i + 1} * big;
      for (int64_t p = from / size; p < big && p * size < to; ++p) {
        int64_t lo = p * size > from ? p * size : from;
        int64_t hi = (p + 1) * size < to ? (p + 1) * size : to;
        int k = screen_of[static_cast<size_t>(p)];
        if (axis.src.size() > axis.start.back() && axis.src.back() == k) {
          axis.weight.back() += static_cast<int>(hi - lo);
        } else {
          axis.src.push_back(k);
          axis.weight.push_back(static_cast<int>(hi - lo));
        }
        size_t ks = static_cast<size_t>(k);
        if (i < axis.first[ks]) axis.first[ks] = i;
        if (i > axis.last[ks]) axis.last[ks] = i;
      }
      axis.start.push_back(axis.src.size());
    }
  }

  letterbox::Rect pic_{0, 0, 0, 0};
  int scale_ = 1;
  Axis cols_, rows_;
};

}  // namespace blit
