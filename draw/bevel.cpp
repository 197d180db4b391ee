/*
 * Draws bevelled boxes, and labelled buttons on top of them. DrawBevelBox lays one-pixel rings in
 * two colours, then clears and fills the inside; DrawButton uses it at width 3 and writes the
 * label over it. The caller's drawing colour is put back, but line style, fill style and viewport
 * are not.
 */
#include "draw/bevel.h"

#include <utility>

#include "draw/graphics_startup.h"
#include "platform/graphics/graph.h"

void DrawBevelBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t width, int16_t light, int16_t dark,
                  int16_t fill, bool raised) {
  int saved_color = gfx::GetColor();
  gfx::SetLineStyle(gfx::SolidLn, 0, gfx::NormWidth);
  // The swap alone makes a box look pressed.
  if (!raised) std::swap(light, dark);
  // Rings from the outside in: left and top edges first, so only the
  // bottom-right corner of a ring takes the second colour.
  for (int i = 0; i < width; ++i) {
    gfx::SetColor(light);
    gfx::MoveTo(x1 + i, y2 - i);
    gfx::LineTo(x1 + i, y1 + i);
    gfx::LineTo(x2 - i, y1 + i);
    gfx::SetColor(dark);
    gfx::MoveTo(x2 - i, y1 + i + 1);
    gfx::LineTo(x2 - i, y2 - i);
    gfx::LineTo(x1 + i + 1, y2 - i);
  }
  // A negative width draws no ring and must not widen the inside. At width 3 a box from 0 to 30
  // has an inside of 3 to 27.
  int inner = width > 0 ? width : 0;
  gfx::SetViewPort(x1 + inner, y1 + inner, x2 - inner, y2 - inner, true);
  gfx::ClearViewPort();
  // Back to the whole screen before the Bar below, whose coordinates count from the viewport's
  // corner.
  gfx::SetViewPort(0, 0, ScreenMaxX, ScreenMaxY, true);
  // A fill in the background colour would only repeat the clearing.
  gfx::FillSettings fill_settings;
  gfx::GetFillSettings(fill_settings);
  if (fill != gfx::GetBkColor()) {
    gfx::SetFillStyle(fill_settings.pattern, fill);
    gfx::Bar(x1 + inner, y1 + inner, x2 - inner, y2 - inner);
  }
  gfx::SetColor(saved_color);
}

void DrawButton(int16_t x, int16_t y, int16_t w, int16_t h, bool raised, const std::string& label) {
  int saved_color = gfx::GetColor();
  // DrawBevelBox fills with whatever pattern is current, so a solid one is set first.
  gfx::SetFillStyle(gfx::SolidFill, 7);
  DrawBevelBox(x, y, static_cast<int16_t>(x + w), static_cast<int16_t>(y + h), 3, 8, 6, 7, raised);
  int label_color = 15;
  if (raised) label_color = label == "O K" ? 14 : 6;
  gfx::SetColor(label_color);
  gfx::SetTextStyle(gfx::DefaultFont, gfx::HorizDir, 1);
  gfx::OutTextXY(x + w / 2, y + h / 2 + 2, label);
  gfx::SetColor(saved_color);
}

void DrawButton(const ScreenRect& outline, bool raised, const std::string& label) {
  DrawButton(outline.x1, outline.y1, static_cast<int16_t>(outline.x2 - outline.x1),
             static_cast<int16_t>(outline.y2 - outline.y1), raised, label);
}
