// Drawing the 640 x 350 frame into the window's pixels, and only what
// changed: the rows and columns where the new frame differs from the one the
// window shows, stretched by nearest neighbour into the letterboxed picture.
// A pointer move then costs two small rectangles, not the whole window.
// Plain C++ so that it can be checked without a window.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/backends/sdl/letterbox.h"

namespace blit {

constexpr int kW = letterbox::kScreenWidth;
constexpr int kH = letterbox::kScreenHeight;

// A rectangle of screen pixels, x0 <= x < x1, y0 <= y < y1.
struct Span {
  int x0, y0, x1, y1;
};

// Rectangles that together cover every pixel where `shown` and `next` differ:
// one for each run of changed rows, as wide as the changes in it; with more
// runs than max_spans the last one takes in all the rest. Returns the count.
inline int ChangedSpans(const uint8_t* shown, const uint8_t* next, Span* out, int max_spans) {
  int n = 0;
  for (int y = 0; y < kH;) {
    if (std::memcmp(shown + y * kW, next + y * kW, kW) == 0) {
      ++y;
      continue;
    }
    Span s{kW, y, 0, y};
    for (; y < kH && std::memcmp(shown + y * kW, next + y * kW, kW) != 0; ++y) {
      const uint8_t* a = shown + y * kW;
      const uint8_t* b = next + y * kW;
      int x0 = 0, x1 = kW;
      while (a[x0] == b[x0]) ++x0;
      while (a[x1 - 1] == b[x1 - 1]) --x1;
      if (x0 < s.x0) s.x0 = x0;
      if (x1 > s.x1) s.x1 = x1;
      s.y1 = y + 1;
    }
    if (n < max_spans) {
      out[n++] = s;
    } else {
      Span& last = out[n - 1];
      if (s.x0 < last.x0) last.x0 = s.x0;
      if (s.x1 > last.x1) last.x1 = s.x1;
      last.y1 = s.y1;
    }
  }
  return n;
}

// The picture's pixels in the window: which screen pixel each shows.
class Scaler {
 public:
  void Setup(const letterbox::Rect& picture) {
    pic_ = picture;
    Map(pic_.w, kW, col_src_, col_first_);
    Map(pic_.h, kH, row_src_, row_first_);
  }
  const letterbox::Rect& Picture() const { return pic_; }

  // The window rectangle (x, y, w, h) that shows the screen span; w or h may be 0.
  letterbox::Rect WindowRect(const Span& s) const {
    int x0 = col_first_[s.x0], x1 = col_first_[s.x1];
    int y0 = row_first_[s.y0], y1 = row_first_[s.y1];
    return letterbox::Rect{pic_.x + x0, pic_.y + y0, x1 - x0, y1 - y0};
  }

  // Draws the span of frame (colour indices) through palette (pixel values)
  // into pixels, a window-sized buffer with pitch_px pixels to a row.
  void Draw(const uint8_t* frame, const uint32_t* palette, uint32_t* pixels, int pitch_px,
            const Span& s) const {
    int x0 = col_first_[s.x0], x1 = col_first_[s.x1];
    int y0 = row_first_[s.y0], y1 = row_first_[s.y1];
    if (x0 >= x1) return;
    for (int j = y0; j < y1; ++j) {
      uint32_t* dst = pixels + int64_t{pic_.y + j} * pitch_px + pic_.x;
      if (j > y0 && row_src_[j] == row_src_[j - 1]) {
        std::memcpy(dst + x0, dst - pitch_px + x0, sizeof(uint32_t) * static_cast<size_t>(x1 - x0));
        continue;
      }
      const uint8_t* src = frame + row_src_[j] * kW;
      for (int i = x0; i < x1; ++i) dst[i] = palette[src[col_src_[i]] & 15];
    }
  }

 private:
  // src[i]: the screen pixel window pixel i shows (its centre's band, as
  // letterbox::WindowToScreen maps the pointer); first[k]: the first window
  // pixel that shows screen pixel k or a later one (first[count] = size).
  static void Map(int size, int count, std::vector<int>& src, std::vector<int>& first) {
    src.assign(static_cast<size_t>(size > 0 ? size : 0), 0);
    first.assign(static_cast<size_t>(count + 1), size > 0 ? size : 0);
    for (int i = 0; i < size; ++i) {
      int64_t v = letterbox::FloorDiv((2 * int64_t{i} + 1) * count, 2 * int64_t{size});
      src[static_cast<size_t>(i)] = letterbox::Clamp(v, 0, count - 1);
    }
    for (int k = count, i = size; k >= 0; --k) {
      while (i > 0 && src[static_cast<size_t>(i - 1)] >= k) --i;
      first[static_cast<size_t>(k)] = k == count ? (size > 0 ? size : 0) : i;
    }
  }

  letterbox::Rect pic_{0, 0, 0, 0};
  std::vector<int> col_src_, col_first_, row_src_, row_first_;
};

}  // namespace blit
