// Where the 640 x 350 screen sits in a window of any size: stretched to the
// 4:3 shape of the monitors it was made for, at a whole scale where one
// fits, centred, black bars around it.
// Plain C++ so that the mapping can be checked without a window.
#pragma once

#include <cstdint>

namespace letterbox {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 350;
// One whole-number step of window size: the monitor's 4:3 picture.
constexpr int kUnitWidth = 640;
constexpr int kUnitHeight = 480;

struct Rect {
  int x, y, w, h;
};

// How the picture fills a window that is no whole multiple of 640 x 480:
// the largest whole multiple, centred, with black bars (every screen pixel
// the same size), or the whole window's 4:3 part, smoothed.
enum class Fit { kWholeScale, kFill };

// The largest whole multiple of 640 x 480 that fits; 0 when not even one does.
inline int WholeScaleThatFits(int out_w, int out_h) {
  if (out_w < kUnitWidth || out_h < kUnitHeight) return 0;
  return out_w / kUnitWidth < out_h / kUnitHeight ? out_w / kUnitWidth : out_h / kUnitHeight;
}

// The largest 4:3 rectangle that fits, centred.
inline Rect FittedRect(int out_w, int out_h) {
  if (out_w <= 0 || out_h <= 0) return Rect{0, 0, 0, 0};
  if (int64_t{out_w} * kUnitHeight > int64_t{out_h} * kUnitWidth) {
    int w = static_cast<int>(int64_t{out_h} * kUnitWidth / kUnitHeight);
    return Rect{(out_w - w) / 2, 0, w, out_h};
  }
  int h = static_cast<int>(int64_t{out_w} * kUnitHeight / kUnitWidth);
  return Rect{0, (out_h - h) / 2, out_w, h};
}

// Where the picture sits: at the largest whole scale that fits, or fitted
// when filling or when even one step does not fit (a small window).
inline Rect PictureRect(int out_w, int out_h, Fit fit = Fit::kWholeScale) {
  int scale = fit == Fit::kWholeScale ? WholeScaleThatFits(out_w, out_h) : 0;
  if (scale == 0) return FittedRect(out_w, out_h);
  int w = kUnitWidth * scale, h = kUnitHeight * scale;
  return Rect{(out_w - w) / 2, (out_h - h) / 2, w, h};
}

// True when the picture is a whole multiple of the screen's 4:3 step, drawn
// by repeating pixels; any other size is drawn smoothed.
inline bool IsWholeScale(const Rect& r) {
  return r.w > 0 && r.w % kUnitWidth == 0 && int64_t{r.w} * kUnitHeight == int64_t{r.h} * kUnitWidth;
}

inline int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

inline int Clamp(int64_t v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : static_cast<int>(v); }

// The screen pixel shown at a window pixel: the one whose stretched band holds
// the window pixel's centre, as nearest-neighbour scaling picks it. Points in
// the bars go to the nearest edge.
inline void WindowToScreen(const Rect& r, int wx, int wy, int& sx, int& sy) {
  if (r.w <= 0 || r.h <= 0) {
    sx = sy = 0;
    return;
  }
  sx = Clamp(FloorDiv((2 * int64_t{wx - r.x} + 1) * kScreenWidth, 2 * int64_t{r.w}), 0, kScreenWidth - 1);
  sy = Clamp(FloorDiv((2 * int64_t{wy - r.y} + 1) * kScreenHeight, 2 * int64_t{r.h}), 0, kScreenHeight - 1);
}

// The window pixel at the centre of a screen pixel's band, which maps back to it.
inline void ScreenToWindow(const Rect& r, int sx, int sy, int& wx, int& wy) {
  wx = r.x + static_cast<int>(FloorDiv((2 * int64_t{sx} + 1) * r.w, 2 * kScreenWidth));
  wy = r.y + static_cast<int>(FloorDiv((2 * int64_t{sy} + 1) * r.h, 2 * kScreenHeight));
}

// The largest whole-number multiple of 640 x 480 that fits, at least 1.
inline int FittingScale(int usable_w, int usable_h) {
  int scale = WholeScaleThatFits(usable_w, usable_h);
  return scale < 1 ? 1 : scale;
}

}  // namespace letterbox
