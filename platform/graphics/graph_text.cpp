// Text: the 8 x 8 bit-mapped font and the stroked fonts, justification.
#include <cstring>
#include <string>

#include "platform/graphics/fonts.h"
#include "platform/graphics/graph.h"
#include "platform/graphics/graph_state.h"

namespace gfx {

using detail::gr;

namespace {

struct StrokedFontEntry {
  const fonts::StrokeFont* font;  // null: not carried
  const char* label;              // the name SetMissingFont uses
  int height_px;                  // TextHeight at size 4, the font's own size
};

// Indexed by font number. The heights at size 4 give TextHeight 9 for Small
// (its lines sit on a 10-pixel pitch), 19 for Gothic at size 1 and 53 at 6.
const StrokedFontEntry kStrokedFonts[5] = {
    {nullptr, "", 0},                       // DefaultFont: bit-mapped
    {nullptr, "Triplex", 0},                // TriplexFont: not carried
    {&fonts::kSmall, "Small", 9},           // SmallFont
    {&fonts::kSansSerif, "SansSerif", 32},  // SansSerifFont
    {&fonts::kGothic, "Gothic", 32},        // GothicFont
};

// Magnification of a stroked font per character size 1..10, as num / den of
// its own size (size 4).
const int kSizeNum[11] = {0, 3, 2, 3, 1, 4, 5, 2, 5, 3, 4};
const int kSizeDen[11] = {1, 5, 3, 4, 1, 3, 3, 1, 2, 1, 1};

// Floor division for a positive divisor.
int FloorDiv(int64_t a, int64_t b) { return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b)); }

// Font units to pixels, rounded to the nearest pixel; used for every stroke
// point and for the pen's position along the string.
struct Scale {
  int64_t num;
  int64_t den;
  int Apply(int64_t units) const { return FloorDiv(2 * units * num + den, 2 * den); }
};

const fonts::StrokeFont* StrokedFont() {
  return gr.font == DefaultFont ? nullptr : kStrokedFonts[gr.font].font;
}

Scale StrokeScale(const fonts::StrokeFont& font) {
  const StrokedFontEntry& e = kStrokedFonts[gr.font];
  return {int64_t{e.height_px} * kSizeNum[gr.char_size],
          int64_t{font.descender_y - font.cap_y} * kSizeDen[gr.char_size]};
}

const fonts::StrokeGlyph* GlyphOf(const fonts::StrokeFont& font, char ch) {
  int code = static_cast<unsigned char>(ch);
  if (code < fonts::kFirstStrokeChar || code > fonts::kLastStrokeChar) return nullptr;
  return &font.glyphs[code - fonts::kFirstStrokeChar];
}

// Characters the font has no glyph for take no room.
int64_t AdvanceUnits(const fonts::StrokeFont& font, const std::string& text) {
  int64_t units = 0;
  for (char ch : text) {
    if (const fonts::StrokeGlyph* g = GlyphOf(font, ch)) units += g->right - g->left;
  }
  return units;
}

// Where the text starts along its own direction, from the reference point:
// x - TW div 2 when centred.
int JustifyShift(int justify, int extent) {
  if (justify == CenterText) return extent / 2;
  if (justify == RightText) return extent;  // RightText and TopText share the value 2
  return 0;
}

// Maps a point of horizontal text space (u along the string, v downwards)
// onto the screen: as it is, or turned a quarter anticlockwise.
struct Placement {
  int x, y;
  bool vertical;
  void Map(int u, int v, int& sx, int& sy) const {
    if (vertical) {
      sx = x + v;
      sy = y - u;
    } else {
      sx = x + u;
      sy = y + v;
    }
  }
};

void DrawBitmapText(int x, int y, const std::string& text) {
  const int n = gr.char_size;
  const int tw = TextWidth(text);
  const int th = TextHeight(text);
  const detail::ClipRect c = detail::CurrentClip();
  const uint8_t color = static_cast<uint8_t>(gr.color);
  Placement at{};
  if (gr.direction == VertDir) {
    at = {x - JustifyShift(gr.horiz_justify, th), y + JustifyShift(gr.vert_justify, tw), true};
  } else {
    // BottomText (0) puts the cell just above y, TopText (2) just below.
    at = {x - JustifyShift(gr.horiz_justify, tw), y - JustifyShift(2 - gr.vert_justify, th), false};
  }
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t* rows = fonts::Glyph8x8(static_cast<uint8_t>(text[i]));
    for (int r = 0; r < 8; ++r) {
      for (int col = 0; col < 8; ++col) {
        if (!((rows[r] >> (7 - col)) & 1)) continue;
        for (int dy = 0; dy < n; ++dy) {
          for (int dx = 0; dx < n; ++dx) {
            int sx = 0;
            int sy = 0;
            at.Map(static_cast<int>(i) * 8 * n + col * n + dx, r * n + dy, sx, sy);
            detail::Plot(c, sx, sy, color, CopyPut);
          }
        }
      }
    }
  }
}

// Stroked text hangs from its baseline: at y for BottomText, y + TH div 2
// when centred and y + TH for TopText. Strokes are solid one-pixel lines in
// the drawing colour, copied whatever the line style and write mode.
void DrawStrokedText(const fonts::StrokeFont& font, int x, int y, const std::string& text) {
  const Scale scale = StrokeScale(font);
  const int tw = TextWidth(text);
  const int th = TextHeight(text);
  const detail::ClipRect c = detail::CurrentClip();
  const uint8_t color = static_cast<uint8_t>(gr.color);
  Placement at{};
  if (gr.direction == VertDir) {
    at = {x + JustifyShift(2 - gr.horiz_justify, th), y + JustifyShift(gr.vert_justify, tw), true};
  } else {
    at = {x - JustifyShift(gr.horiz_justify, tw), y + JustifyShift(gr.vert_justify, th), false};
  }
  int64_t pen_units = 0;
  for (char ch : text) {
    const fonts::StrokeGlyph* g = GlyphOf(font, ch);
    if (!g) continue;
    const int pen = scale.Apply(pen_units);
    bool down = false;
    int last_x = 0;
    int last_y = 0;
    for (int k = 0; k < g->count; ++k) {
      const int8_t* p = font.points + 2 * (g->first + k);
      if (p[0] == fonts::kPenUp) {
        down = false;
        continue;
      }
      int sx = 0;
      int sy = 0;
      at.Map(pen + scale.Apply(p[0] - g->left), scale.Apply(p[1] - font.baseline_y), sx, sy);
      detail::PlotLine(c, down ? last_x : sx, down ? last_y : sy, sx, sy, color, CopyPut);
      down = true;
      last_x = sx;
      last_y = sy;
    }
    pen_units += g->right - g->left;
  }
}

void DrawText(int x, int y, const std::string& text) {
  if (const fonts::StrokeFont* font = StrokedFont()) {
    DrawStrokedText(*font, x + gr.vp_x1, y + gr.vp_y1, text);
  } else {
    DrawBitmapText(x + gr.vp_x1, y + gr.vp_y1, text);
  }
  detail::NoteDrawing();
}

bool IsMissingFont(int font) { return std::strcmp(gr.missing_item, kStrokedFonts[font].label) == 0; }

}  // namespace

namespace detail {

void ResetTextSettings() {
  gr.font = DefaultFont;
  gr.direction = HorizDir;
  gr.char_size = 1;
  gr.horiz_justify = LeftText;
  gr.vert_justify = TopText;
}

}  // namespace detail

void SetTextJustify(int horiz, int vert) {
  if (horiz < LeftText || horiz > RightText || vert < BottomText || vert > TopText)
    return detail::Fail(grError);
  gr.horiz_justify = horiz;
  gr.vert_justify = vert;
}

// Size 0 means the font's own size for stroked fonts and 1 for the 8 x 8
// one; sizes above 10 are taken as 10. A font that is not there leaves the
// style as it was.
void SetTextStyle(int font, int direction, int char_size) {
  if (font < DefaultFont || font > GothicFont) return detail::Fail(grInvalidFontNum);
  if (direction != HorizDir && direction != VertDir) return detail::Fail(grError);
  if (font != DefaultFont && (kStrokedFonts[font].font == nullptr || IsMissingFont(font))) {
    return detail::Fail(grFontNotFound);
  }
  if (char_size <= 0) char_size = font == DefaultFont ? 1 : 4;
  if (char_size > 10) char_size = 10;
  gr.font = font;
  gr.direction = direction;
  gr.char_size = char_size;
}

int TextHeight(const std::string& /*text*/) {
  const fonts::StrokeFont* font = StrokedFont();
  if (!font) return 8 * gr.char_size;
  return kStrokedFonts[gr.font].height_px * kSizeNum[gr.char_size] / kSizeDen[gr.char_size];
}

int TextWidth(const std::string& text) {
  const fonts::StrokeFont* font = StrokedFont();
  if (!font) return 8 * gr.char_size * static_cast<int>(text.size());
  return StrokeScale(*font).Apply(AdvanceUnits(*font, text));
}

// Only horizontal, left-justified text moves the current position.
void OutText(const std::string& text) {
  if (!detail::Ready()) return;
  DrawText(gr.cp_x, gr.cp_y, text);
  if (gr.direction == HorizDir && gr.horiz_justify == LeftText) gr.cp_x += TextWidth(text);
}

void OutTextXY(int x, int y, const std::string& text) {
  if (!detail::Ready()) return;
  DrawText(x, y, text);
}

}  // namespace gfx
