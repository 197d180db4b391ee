// Graphics service: two 640 x 350 pages of 16-colour indices, with the
// drawing operations the game calls, under the names it calls them by.
#pragma once

#include <cstdint>
#include <string>

namespace gfx {

// Drivers reported by detection, and the modes of the EGA and VGA drivers.
enum : int16_t {
  Detect = 0,
  CGA = 1,
  MCGA = 2,
  EGA = 3,
  EGA64 = 4,
  EGAMono = 5,
  IBM8514 = 6,
  HercMono = 7,
  ATT400 = 8,
  VGA = 9,
  PC3270 = 10,
};
enum : int16_t { EGAHi = 1, VGAMed = 1, VGAHi = 2 };

// Graphics results.
enum : int {
  grOk = 0,
  grNoInitGraph = -1,
  grNotDetected = -2,
  grFileNotFound = -3,
  grInvalidDriver = -4,
  grNoLoadMem = -5,
  grNoScanMem = -6,
  grNoFloodMem = -7,
  grFontNotFound = -8,
  grNoFontMem = -9,
  grInvalidMode = -10,
  grError = -11,
  grIOerror = -12,
  grInvalidFont = -13,
  grInvalidFontNum = -14,
  grInvalidDeviceNum = -15,
  grInvalidVersion = -18,
};

enum : int { SolidLn = 0, DottedLn = 1, CenterLn = 2, DashedLn = 3, UserBitLn = 4 };
enum : int { NormWidth = 1, ThickWidth = 3 };
enum : int { CopyPut = 0, XORPut = 1, OrPut = 2, AndPut = 3, NotPut = 4 };
enum : int {
  EmptyFill = 0,
  SolidFill = 1,
  LineFill = 2,
  LtSlashFill = 3,
  SlashFill = 4,
  BkSlashFill = 5,
  LtBkSlashFill = 6,
  HatchFill = 7,
  XHatchFill = 8,
  InterleaveFill = 9,
  WideDotFill = 10,
  CloseDotFill = 11,
  UserFill = 12,
};
enum : int { DefaultFont = 0, TriplexFont = 1, SmallFont = 2, SansSerifFont = 3, GothicFont = 4 };
enum : int { HorizDir = 0, VertDir = 1 };
enum : int { LeftText = 0, CenterText = 1, RightText = 2, BottomText = 0, TopText = 2 };

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 350;
constexpr int kPageCount = 2;

struct FillSettings {
  int pattern;
  int color;
};

// What the program carries in its own data and hands to the library at
// start-up: the EGA/VGA driver and the stroked fonts. Registration only checks
// that the embedded item is there.
struct EmbeddedItem;
extern const EmbeddedItem& EgaVgaDriver;
extern const EmbeddedItem& GothicFontData;
extern const EmbeddedItem& SansSerifFontData;
extern const EmbeddedItem& SmallFontData;

int RegisterBGIdriver(const EmbeddedItem& driver);  // driver number, or < 0
int RegisterBGIfont(const EmbeddedItem& font);      // font number, or < 0

void InitGraph(int16_t& driver, int16_t& mode, const std::string& path);
int GraphResult();  // the last result; reading it resets it to grOk
std::string GraphErrorMsg(int code);
void SetGraphMode(int mode);
void CloseGraph();
void GraphDefaults();

int GetMaxX();
int GetMaxY();
void SetActivePage(int page);
void SetVisualPage(int page);
void ClearDevice();
void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
void ClearViewPort();

void SetBkColor(int color);
int GetBkColor();
void SetPalette(int index, int ega_color);
void SetColor(int color);
int GetColor();
void SetLineStyle(int style, uint16_t pattern, int thickness);
void SetWriteMode(int mode);
void SetFillStyle(int pattern, int color);
void GetFillSettings(FillSettings& fill);
void GetAspectRatio(int& xasp, int& yasp);

void MoveTo(int x, int y);
int GetX();
int GetY();
void PutPixel(int x, int y, int color);
int GetPixel(int x, int y);
void Line(int x1, int y1, int x2, int y2);
void LineTo(int x, int y);
void LineRel(int dx, int dy);
void Rectangle(int x1, int y1, int x2, int y2);
void Bar(int x1, int y1, int x2, int y2);
void Circle(int x, int y, int radius);
void FloodFill(int x, int y, int border);

unsigned ImageSize(int x1, int y1, int x2, int y2);
void GetImage(int x1, int y1, int x2, int y2, void* buffer);
void PutImage(int x, int y, const void* buffer, int op);

void SetTextJustify(int horiz, int vert);
void SetTextStyle(int font, int direction, int char_size);
int TextHeight(const std::string& text);
int TextWidth(const std::string& text);
void OutText(const std::string& text);
void OutTextXY(int x, int y, const std::string& text);

// For the backends and for tests: the raw pages and the colours they show.
bool GraphicsActive();
int ActivePage();
int VisualPage();
const uint8_t* PagePixels(int page);  // kScreenWidth * kScreenHeight indices
uint32_t ShownRgb(int color_index);   // 0xRRGGBB through the palette
uint32_t EgaRgb(int ega_color);       // 0xRRGGBB of one of the 64 EGA colours

// Leaves the service as a freshly started program finds it (closed, pages
// cleared, default palette). Run at the start of every program run.
void ResetService();

// Settings the runners use to play an unusual machine: the adapter that
// detection reports, and one embedded font that is "missing".
void SetDetectedAdapter(int16_t driver);       // default VGA
void SetMissingFont(const std::string& name);  // "Gothic", "SansSerif", "Small", "EGA/VGA"; "" for none

}  // namespace gfx
