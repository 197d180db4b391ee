// The graphics service's own state and the small helpers its drawing files
// share. Internal to platform/graph_*.cpp.
#pragma once

#include <cstdint>

#include "platform/clock/clock.h"
#include "platform/graphics/graph.h"

namespace gfx::detail {

// The clipping rectangle in absolute screen coordinates, both corners
// included: the viewport when clipping is on, else the whole page.
struct ClipRect {
  int x1, y1, x2, y2;
};

struct GraphState {
  uint8_t pages[kPageCount][kScreenWidth * kScreenHeight];
  bool active = false;  // between a successful InitGraph and CloseGraph
  int result = grOk;
  int16_t driver = VGA;
  int mode = VGAMed;
  int active_page = 0;
  int visual_page = 0;

  uint8_t palette[16];  // EGA colour of each entry
  int bk_color = 0;     // the entry last given to SetBkColor
  int color = 15;

  int line_style = SolidLn;
  uint16_t line_pattern = 0xFFFF;
  int thickness = NormWidth;
  int write_mode = CopyPut;
  int fill_pattern = SolidFill;
  int fill_color = 15;

  // Viewport corners (absolute) and whether drawing is cut at its edges.
  int vp_x1 = 0, vp_y1 = 0, vp_x2 = kScreenWidth - 1, vp_y2 = kScreenHeight - 1;
  bool vp_clip = true;
  int cp_x = 0, cp_y = 0;  // current position, viewport-relative

  int font = DefaultFont;
  int direction = HorizDir;
  int char_size = 1;
  int horiz_justify = LeftText;
  int vert_justify = TopText;

  // Settings of the machine being played.
  int16_t detected_adapter = VGA;
  char missing_item[16] = "";
};

extern GraphState gr;

// The largest x and y of the current mode, as GetMaxX/GetMaxY report them.
int MaxX();
int MaxY();

// Sets the result GraphResult reports next.
inline void Fail(int code) { gr.result = code; }

// False (and grNoInitGraph) while the service is closed.
inline bool Ready() {
  if (gr.active) return true;
  gr.result = grNoInitGraph;
  return false;
}

inline uint8_t* ActivePixels() { return gr.pages[gr.active_page]; }

// Called by every operation that draws: the player sees it at once when the
// active page is the one shown.
inline void NoteDrawing() {
  if (gr.active_page == gr.visual_page) plat::MarkScreenChanged();
}

// Always within the page: the 640 x 480 mode that detection picks on VGA is
// only passed through on the way to the 640 x 350 one.
inline ClipRect CurrentClip() {
  ClipRect c{0, 0, kScreenWidth - 1, kScreenHeight - 1};
  if (gr.vp_clip) {
    if (gr.vp_x1 > c.x1) c.x1 = gr.vp_x1;
    if (gr.vp_y1 > c.y1) c.y1 = gr.vp_y1;
    if (gr.vp_x2 < c.x2) c.x2 = gr.vp_x2;
    if (gr.vp_y2 < c.y2) c.y2 = gr.vp_y2;
  }
  return c;
}

inline ClipRect ScreenClip() { return {0, 0, kScreenWidth - 1, kScreenHeight - 1}; }

inline bool Inside(const ClipRect& c, int x, int y) {
  return x >= c.x1 && x <= c.x2 && y >= c.y1 && y <= c.y2;
}

// One pixel at absolute (x, y) through the given write mode; the caller has
// clipped it.
inline void Store(uint8_t* page, int x, int y, uint8_t color, int write_mode) {
  uint8_t& p = page[y * kScreenWidth + x];
  p = write_mode == XORPut ? static_cast<uint8_t>((p ^ color) & 15) : color;
}

inline void Plot(const ClipRect& c, int x, int y, uint8_t color, int write_mode) {
  if (Inside(c, x, y)) Store(ActivePixels(), x, y, color, write_mode);
}

// A solid one-pixel line in absolute coordinates, clipped to c: the raster
// the styled lines, the stroked fonts and the rectangles all share.
void PlotLine(const ClipRect& c, int x1, int y1, int x2, int y2, uint8_t color, int write_mode,
              uint16_t pattern = 0xFFFF, bool thick = false);

// The fill pattern row for absolute row y (MSB = column x mod 8 == 0).
uint8_t FillRow(int pattern, int y);

// Fills the absolute, already clipped span x1..x2 of row y with the current
// fill pattern and colour; 0 bits paint the background (colour 0).
void FillSpan(int x1, int x2, int y);

// Resets every setting GraphDefaults resets.
void ResetSettings();

// Stroked-font text (graph_text.cpp), reset with the other settings.
void ResetTextSettings();

}  // namespace gfx::detail
