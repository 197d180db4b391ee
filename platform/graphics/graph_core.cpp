// Bringing the graphics up and down, results and messages, pages, palette,
// viewport and the drawing settings.
#include <cstring>

#include "platform/backends/backend.h"
#include "platform/graphics/fonts.h"
#include "platform/graphics/graph.h"
#include "platform/graphics/graph_state.h"
#include "platform/graphics/text_screen.h"

namespace gfx {

// What registration checks for: the driver and fonts the program carries.
struct EmbeddedItem {
  // IsMissing compares this whole string, case included, with the name given to SetMissingFont,
  // and that buffer keeps at most 15 characters.
  const char* label;  // the name SetMissingFont uses for it
  bool is_font;
  int number;  // what a successful registration returns
  const void* data;
};

namespace {

// Any non-negative number will do for the driver; the fonts answer with their
// font numbers.
constexpr int kEgaVgaDriverNumber = 0;

// The driver has no separate data here, so it points to itself: the pointer is there only to get
// past the null test in RegisterBGIdriver.
const EmbeddedItem kEgaVga{"EGA/VGA", false, kEgaVgaDriverNumber, &kEgaVga};
const EmbeddedItem kGothicItem{"Gothic", true, GothicFont, &fonts::kGothic};
const EmbeddedItem kSansSerifItem{"SansSerif", true, SansSerifFont, &fonts::kSansSerif};
const EmbeddedItem kSmallItem{"Small", true, SmallFont, &fonts::kSmall};

// Entries are EGA colours in the bit layout EgaRgb reads. Entry 6 holds 20, binary 010100: bit 2
// gives red 0xAA and bit 4 gives green 0x55, so it shows as 0xAA5500.
const uint8_t kDefaultPalette[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

bool IsMissing(const EmbeddedItem& item) { return std::strcmp(detail::gr.missing_item, item.label) == 0; }

bool IsEgaVgaDriver(int driver) {
  return driver == EGA || driver == EGA64 || driver == EGAMono || driver == VGA;
}

// The mode detection picks: each driver's highest.
int HighestMode(int driver) {
  switch (driver) {
    case CGA:
      return 4;
    case MCGA:
      return 5;
    case EGA:
      return EGAHi;
    case EGA64:
      return 1;
    case EGAMono:
      return 3;
    case IBM8514:
      return 1;
    case ATT400:
      return 5;
    case VGA:
      return VGAHi;
    default:
      return 0;  // HercMono, PC3270
  }
}

void ClearPages() { std::memset(detail::gr.pages, 0, sizeof detail::gr.pages); }

}  // namespace

const EmbeddedItem& EgaVgaDriver = kEgaVga;
const EmbeddedItem& GothicFontData = kGothicItem;
const EmbeddedItem& SansSerifFontData = kSansSerifItem;
const EmbeddedItem& SmallFontData = kSmallItem;

namespace detail {

// The one instance all the drawing files share. The palette has no initial value of its own, so
// its entries are all 0 until ResetSettings fills them.
GraphState gr;

int MaxX() { return kScreenWidth - 1; }

// This can exceed the stored page: VGAHi reports 479, while a page has only rows 0..349. Code that
// turns viewport rows into page offsets therefore has to cut them first, as CurrentClip and
// ClearViewPort do.
int MaxY() {
  if (gr.driver == VGA && gr.mode == VGAHi) return 479;
  if ((gr.driver == VGA || gr.driver == EGA) && gr.mode == 0) return 199;
  return kScreenHeight - 1;
}

// Set gr.driver and gr.mode before calling this, because the viewport is sized from MaxX and MaxY.
// Pixels, page numbers and the pending result are left alone.
void ResetSettings() {
  std::memcpy(gr.palette, kDefaultPalette, sizeof gr.palette);
  gr.bk_color = 0;
  gr.color = 15;
  gr.line_style = SolidLn;
  gr.line_pattern = 0xFFFF;
  gr.thickness = NormWidth;
  gr.write_mode = CopyPut;
  gr.fill_pattern = SolidFill;
  gr.fill_color = 15;
  gr.vp_x1 = 0;
  gr.vp_y1 = 0;
  gr.vp_x2 = MaxX();
  gr.vp_y2 = MaxY();
  gr.vp_clip = true;
  gr.cp_x = 0;
  gr.cp_y = 0;
  ResetTextSettings();
}

}  // namespace detail

using detail::gr;

// A failure is both returned and stored for GraphResult. Success returns 0 for the driver, so
// callers must test for < 0, and it does not clear an earlier stored error.
int RegisterBGIdriver(const EmbeddedItem& driver) {
  if (IsMissing(driver) || driver.data == nullptr || driver.is_font) {
    detail::Fail(grInvalidDriver);
    return grInvalidDriver;
  }
  return driver.number;
}

int RegisterBGIfont(const EmbeddedItem& font) {
  if (IsMissing(font) || font.data == nullptr || !font.is_font) {
    detail::Fail(grInvalidFont);
    return grInvalidFont;
  }
  return font.number;
}

// Both references are read and written. On failure driver receives the error code and mode keeps
// its value; on success both hold what was chosen.
void InitGraph(int16_t& driver, int16_t& mode, const std::string& /*path*/) {
  gr.result = grOk;
  int16_t chosen_driver = driver;
  int16_t chosen_mode = mode;
  if (driver == Detect) {
    chosen_driver = gr.detected_adapter;
    if (chosen_driver < CGA || chosen_driver > PC3270) {
      driver = grNotDetected;
      detail::Fail(grNotDetected);
      return;
    }
    chosen_mode = static_cast<int16_t>(HighestMode(chosen_driver));
  } else if (IsEgaVgaDriver(driver)) {
    // For example, VGA accepts modes 0..2, so mode 3 ends here with grInvalidMode.
    if (mode < 0 || mode > HighestMode(driver)) {
      driver = grInvalidMode;
      detail::Fail(grInvalidMode);
      return;
    }
  } else {
    // Only the EGA/VGA driver is carried; any other would have to come from a file.
    driver = grFileNotFound;
    detail::Fail(grFileNotFound);
    return;
  }
  if (IsEgaVgaDriver(chosen_driver) && IsMissing(kEgaVga)) {
    driver = grFileNotFound;
    detail::Fail(grFileNotFound);
    return;
  }
  // The last step that can fail. Up to here only gr.result has changed, so a failed call leaves an
  // earlier session's pages and settings as they were.
  if (!backend::OpenDisplay()) {
    driver = grNotDetected;
    detail::Fail(grNotDetected);
    return;
  }
  driver = chosen_driver;
  mode = chosen_mode;
  // Driver and mode go in before ResetSettings, which derives the viewport from them.
  gr.driver = chosen_driver;
  gr.mode = chosen_mode;
  gr.active = true;
  gr.active_page = 0;
  gr.visual_page = 0;
  ClearPages();
  detail::ResetSettings();
  textscr::SetActive(false);
  plat::MarkScreenChanged();
}

// After one failure the first call returns its code and the second returns grOk, so callers that
// need the code twice must keep it.
int GraphResult() {
  int code = gr.result;
  gr.result = grOk;
  return code;
}

// The messages that name a file carry the driver's file name, as a failed
// run reports it; the font messages are left plain.
std::string GraphErrorMsg(int code) {
  switch (code) {
    case grOk:
      return "No error";
    case grNoInitGraph:
      return "(BGI) graphics not installed (use InitGraph)";
    case grNotDetected:
      return "Graphics hardware not detected";
    case grFileNotFound:
      return "Device driver file not found (EGAVGA.BGI)";
    case grInvalidDriver:
      return "Invalid device driver file (EGAVGA.BGI)";
    case grNoLoadMem:
      return "Not enough memory to load driver";
    case grNoScanMem:
      return "Out of memory in scan fill";
    case grNoFloodMem:
      return "Out of memory in flood fill";
    case grFontNotFound:
      return "Font file not found";
    case grNoFontMem:
      return "Not enough memory to load font";
    case grInvalidMode:
      return "Invalid graphics mode for selected driver";
    case grError:
      return "Graphics error";
    case grIOerror:
      return "Graphics I/O error";
    case grInvalidFont:
      return "Invalid font file";
    case grInvalidFontNum:
      return "Invalid font number";
    case grInvalidDeviceNum:
      return "Invalid device number";
    case grInvalidVersion:
      return "Invalid version number";
    default:
      // Codes outside the enum keep their number, so -16 gives "Graphics error (-16)".
      return "Graphics error (" + std::to_string(code) + ")";
  }
}

// Switches mode within the driver InitGraph chose. Going from VGAHi to VGAMed also brings the
// viewport's bottom from 479 to 349, through ResetSettings.
void SetGraphMode(int mode) {
  if (!detail::Ready()) return;
  if (mode < 0 || mode > HighestMode(gr.driver)) return detail::Fail(grInvalidMode);
  gr.mode = mode;
  gr.active_page = 0;
  gr.visual_page = 0;
  ClearPages();  // a mode change wipes the adapter's memory
  detail::ResetSettings();
  plat::MarkScreenChanged();
}

// Pages and settings stay in memory, so the getters still answer, while operations that check
// Ready now fail with grNoInitGraph. A second call does nothing and sets no error.
void CloseGraph() {
  if (!gr.active) return;
  gr.active = false;
  textscr::SetActive(true);
  plat::MarkScreenChanged();
}

void GraphDefaults() {
  if (!detail::Ready()) return;
  detail::ResetSettings();
  plat::MarkScreenChanged();  // the palette is back to the default one
}

int GetMaxX() { return detail::MaxX(); }
int GetMaxY() { return detail::MaxY(); }

// Only redirects later drawing, so the shown picture does not change and no screen change is
// marked.
void SetActivePage(int page) {
  if (!detail::Ready()) return;
  if (page < 0 || page >= kPageCount) return detail::Fail(grError);
  gr.active_page = page;
}

// Drawing on the hidden page and then showing it here makes a finished picture appear in one step.
void SetVisualPage(int page) {
  if (!detail::Ready()) return;
  if (page < 0 || page >= kPageCount) return detail::Fail(grError);
  gr.visual_page = page;
  plat::MarkScreenChanged();
}

// The active page only; the viewport stays as it is.
void ClearDevice() {
  if (!detail::Ready()) return;
  std::memset(detail::ActivePixels(), 0, kScreenWidth * kScreenHeight);
  gr.cp_x = 0;
  gr.cp_y = 0;
  detail::NoteDrawing();
}

// Corners are absolute and inclusive, so x1 == x2 is a valid one-pixel width. A rejected call
// keeps the old viewport and position.
void SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
  if (!detail::Ready()) return;
  if (x1 < 0 || y1 < 0 || x2 > detail::MaxX() || y2 > detail::MaxY() || x1 > x2 || y1 > y2) {
    return detail::Fail(grError);
  }
  gr.vp_x1 = x1;
  gr.vp_y1 = y1;
  gr.vp_x2 = x2;
  gr.vp_y2 = y2;
  gr.vp_clip = clip;
  // The position is relative to the viewport, so 0, 0 now means the new top left corner.
  gr.cp_x = 0;
  gr.cp_y = 0;
}

// The whole viewport, whether clipping is on or not.
void ClearViewPort() {
  if (!detail::Ready()) return;
  int x2 = gr.vp_x2 < kScreenWidth ? gr.vp_x2 : kScreenWidth - 1;
  // In VGAHi the viewport may reach row 479; without this cut the memset would run past the page's
  // 350 rows.
  int y2 = gr.vp_y2 < kScreenHeight ? gr.vp_y2 : kScreenHeight - 1;
  uint8_t* page = detail::ActivePixels();
  for (int y = gr.vp_y1; y <= y2; ++y) std::memset(page + y * kScreenWidth + gr.vp_x1, 0, x2 - gr.vp_x1 + 1);
  gr.cp_x = 0;
  gr.cp_y = 0;
  detail::NoteDrawing();
}

// The EGA driver keeps the background in palette entry 0: entry c's colour is
// copied there (black for 0), so every pixel of colour 0 changes at once.
void SetBkColor(int color) {
  if (!detail::Ready()) return;
  if (color < 0 || color > 15) return detail::Fail(grError);
  gr.bk_color = color;
  // The colour is copied once, not linked: after SetBkColor(1), a SetPalette(1, 63) changes entry
  // 1 but leaves the background as it was.
  gr.palette[0] = color == 0 ? 0 : gr.palette[color];
  plat::MarkScreenChanged();
}

int GetBkColor() { return gr.bk_color; }

void SetPalette(int index, int ega_color) {
  if (!detail::Ready()) return;
  if (index < 0 || index > 15 || ega_color < 0 || ega_color > 63) return detail::Fail(grError);
  // Pixels store entry numbers, so those already drawn with this index change colour without being
  // redrawn.
  gr.palette[index] = static_cast<uint8_t>(ega_color);
  plat::MarkScreenChanged();
}

// Out-of-range values wrap instead of failing: 17 becomes 1.
void SetColor(int color) { gr.color = color & 15; }
int GetColor() { return gr.color; }

void SetLineStyle(int style, uint16_t pattern, int thickness) {
  // PlotLine reads these from the lowest bit, so 0xCCCC skips two pixels, then draws two.
  // UserBitLn is 4, past the end of the table, and must take the caller's pattern instead.
  static const uint16_t kPatterns[4] = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};
  if (style < SolidLn || style > UserBitLn || (thickness != NormWidth && thickness != ThickWidth)) {
    return detail::Fail(grError);
  }
  gr.line_style = style;
  gr.line_pattern = style == UserBitLn ? pattern : kPatterns[style];
  gr.thickness = thickness;
}

// Only the lowest bit counts, as with the EGA driver: exclusive-or or copy.
void SetWriteMode(int mode) { gr.write_mode = (mode & 1) ? XORPut : CopyPut; }

void SetFillStyle(int pattern, int color) {
  // UserFill is refused because the fill table has rows only for 0..11 and FillRow indexes it
  // unchecked.
  if (pattern < EmptyFill || pattern > CloseDotFill || color < 0 || color > 15) return detail::Fail(grError);
  gr.fill_pattern = pattern;
  gr.fill_color = color;
}

void GetFillSettings(FillSettings& fill) {
  fill.pattern = gr.fill_pattern;
  fill.color = gr.fill_color;
}

// The 640 x 350 modes have pixels taller than wide.
void GetAspectRatio(int& xasp, int& yasp) {
  xasp = 7750;
  yasp = 10000;
}

// No range check: the position may lie outside the viewport, and LineTo clips when it draws from
// there.
void MoveTo(int x, int y) {
  gr.cp_x = x;
  gr.cp_y = y;
}

int GetX() { return gr.cp_x; }
int GetY() { return gr.cp_y; }

bool GraphicsActive() { return gr.active; }
int ActivePage() { return gr.active_page; }
int VisualPage() { return gr.visual_page; }

// Any number other than 1 gives page 0, so the index stays within the array.
const uint8_t* PagePixels(int page) { return gr.pages[page == 1 ? 1 : 0]; }

uint32_t EgaRgb(int ega_color) {
  // Bits 0..2 are the 2/3-intensity blue, green, red; bits 3..5 the 1/3 ones.
  auto channel = [ega_color](int high_bit, int low_bit) -> uint32_t {
    // The two bits add up to one of four levels: 0, 0x55, 0xAA or 0xFF.
    return ((ega_color >> high_bit) & 1) * 0xAA + ((ega_color >> low_bit) & 1) * 0x55;
  };
  return channel(2, 5) << 16 | channel(1, 4) << 8 | channel(0, 3);
}

uint32_t ShownRgb(int color_index) { return EgaRgb(gr.palette[color_index & 15]); }

// The adapter and missing-item settings are reset too, so a runner must call SetDetectedAdapter
// and SetMissingFont after this.
void ResetService() {
  ClearPages();
  gr.active = false;
  gr.result = grOk;
  gr.driver = VGA;
  gr.mode = VGAMed;
  gr.active_page = 0;
  gr.visual_page = 0;
  detail::ResetSettings();
  gr.detected_adapter = VGA;
  gr.missing_item[0] = '\0';
}

// Stored unchecked; InitGraph tests the range, and reads it only when asked to Detect.
void SetDetectedAdapter(int16_t driver) { gr.detected_adapter = driver; }

void SetMissingFont(const std::string& name) {
  std::strncpy(gr.missing_item, name.c_str(), sizeof gr.missing_item - 1);
  // strncpy writes no terminator when the name fills the space it is given, so the last byte is
  // set here.
  gr.missing_item[sizeof gr.missing_item - 1] = '\0';
}

}  // namespace gfx
