// Where the 640 x 350 screen sits in a window of any size: stretched to the
// 4:3 shape of the monitors it was made for, centred, black bars around it.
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

inline Rect PictureRect(int out_w, int out_h) {
  if (out_w <= 0 || out_h <= 0) return Rect{0, 0, 0, 0};
  if (int64_t{out_w} * kUnitHeight > int64_t{out_h} * kUnitWidth) {
    int w = static_cast<int>(int64_t{out_h} * kUnitWidth / kUnitHeight);
    return Rect{(out_w - w) / 2, 0, w, out_h};
  }
  int h = static_cast<int>(int64_t{out_w} * kUnitHeight / kUnitWidth);
  return Rect{0, (out_h - h) / 2, out_w, h};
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
  int scale = usable_w / kUnitWidth < usable_h / kUnitHeight ? usable_w / kUnitWidth : usable_h / kUnitHeight;
  return scale < 1 ? 1 : scale;
}

}  // namespace letterbox
