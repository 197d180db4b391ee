// The fonts the graphics service and the text screen draw with. Internal to
// the platform layer.
#pragma once

#include <cstdint>

namespace fonts {

// One glyph of the 8 x 8 PC character set: 8 bytes, top row first, the most
// significant bit the leftmost pixel.
const uint8_t* Glyph8x8(uint8_t cp437_char);

// A stroked font: per character a list of pen moves on a grid whose y grows
// downwards from the cap line. Each stroke byte pair is (x, y) with x, y
// offset by kStrokeBias; a pair (kPenUp, kPenUp) lifts the pen.
constexpr uint8_t kStrokeBias = 64;
constexpr uint8_t kPenUp = 0xFF;

struct StrokeGlyph {
  uint16_t first;  // index of its first byte in the font's stroke data
  uint8_t pairs;   // number of (x, y) pairs
  int8_t left;     // left side bearing edge (negative), relative to the origin
  int8_t right;    // right edge: advance = right - left
};

struct StrokeFont {
  const char* name;
  const StrokeGlyph* glyphs;  // characters 32..126
  const uint8_t* strokes;
  int8_t cap_top;   // y of the top of capitals (grid units)
  int8_t baseline;  // y of the baseline
  int8_t descent;   // y of the lowest descender
};

constexpr int kFirstStrokeChar = 32;
constexpr int kLastStrokeChar = 126;

extern const StrokeFont kGothic;
extern const StrokeFont kSansSerif;
extern const StrokeFont kSmall;

}  // namespace fonts
