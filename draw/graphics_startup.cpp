#include "draw/graphics_startup.h"

#include <cmath>

#include "game/state.h"
#include "input/mouse.h"
#include "input/pointer.h"
#include "platform/graphics/graph.h"
#include "platform/run/runtime.h"

int16_t ScreenMaxX, ScreenMaxY;
OneBased<void*, 9> PegImages;
int16_t PegRadiusX, PegRadiusY;
int16_t DetectedDriver, DetectedMode, StartupGraphResult;

void GraphicsAbort(const std::string& label) {
  rtl::WriteLn(label + ": " + gfx::GraphErrorMsg(gfx::GraphResult()));
  rtl::Halt(1);
}

namespace {

struct Point {
  int16_t x, y;
};

template <int N>
void DrawPolyline(const Point (&points)[N]) {
  gfx::MoveTo(points[0].x, points[0].y);
  for (int i = 1; i < N; ++i) gfx::LineTo(points[i].x, points[i].y);
}

void RegisterCarriedData() {
  if (gfx::RegisterBGIdriver(gfx::EgaVgaDriver) < 0) GraphicsAbort("EGA/VGA");
  if (gfx::RegisterBGIfont(gfx::GothicFontData) < 0) GraphicsAbort("Gothic");
  if (gfx::RegisterBGIfont(gfx::SansSerifFontData) < 0) GraphicsAbort("SansSerif");
  if (gfx::RegisterBGIfont(gfx::SmallFontData) < 0) GraphicsAbort("Small");
}

// The frames only keep the flood fills inside their boxes; the pictures are
// the 16 x 16 squares inside them. Every line is straight or at 45 degrees,
// which stops a four-connected fill.
void BuildCursorPictures() {
  gfx::SetColor(15);
  gfx::SetLineStyle(gfx::SolidLn, 0, gfx::NormWidth);
  gfx::SetFillStyle(gfx::SolidFill, 15);

  gfx::Rectangle(0, 0, 17, 17);
  DrawPolyline<9>({{3, 1}, {12, 10}, {11, 11}, {8, 11}, {9, 12}, {9, 13}, {10, 14}, {10, 15}, {11, 16}});
  DrawPolyline<7>({{1, 14}, {2, 14}, {4, 12}, {4, 13}, {5, 14}, {5, 15}, {6, 16}});
  gfx::FloodFill(10, 4, 15);
  gfx::FloodFill(4, 15, 15);
  unsigned size = gfx::ImageSize(1, 1, 16, 16);
  PointerMaskImage = rtl::GetMem(size);
  PointerSaveBuffer = rtl::GetMem(size);
  gfx::GetImage(1, 1, 16, 16, PointerMaskImage);

  gfx::Rectangle(30, 0, 47, 17);
  DrawPolyline<14>({{32, 2},
                    {32, 12},
                    {33, 11},
                    {34, 11},
                    {37, 14},
                    {37, 15},
                    {38, 16},
                    {39, 16},
                    {38, 15},
                    {38, 14},
                    {36, 12},
                    {36, 10},
                    {40, 10},
                    {32, 2}});
  gfx::FloodFill(36, 9, 15);
  PointerArrowImage = rtl::GetMem(size);
  gfx::GetImage(31, 1, 46, 16, PointerArrowImage);
}

// Discs with a white rim, filled with the peg's colour; the corners outside
// the disc stay colour 0 and so show the background grey on the main screen.
void BuildPegPictures() {
  int xasp = 0, yasp = 0;
  gfx::GetAspectRatio(xasp, yasp);
  PegRadiusY = static_cast<int16_t>(std::lround(static_cast<double>(xasp) / yasp * 12.0));
  PegRadiusX = 12;
  unsigned size = gfx::ImageSize(0, 0, 2 * PegRadiusX, 2 * PegRadiusY);
  for (int i = 1; i <= 9; ++i) {
    int left = 30 * i;
    gfx::SetColor(15);
    gfx::Circle(left + 12, 32, 12);
    gfx::SetFillStyle(gfx::SolidFill, PegColorTable[i]);
    gfx::FloodFill(left + 12, 32, 15);
    PegImages[i] = rtl::GetMem(size);
    gfx::GetImage(left, 32 - PegRadiusY, left + 24, 32 + PegRadiusY, PegImages[i]);
  }
}

}  // namespace

void BringUpGraphics() {
  RegisterCarriedData();

  DetectedDriver = gfx::Detect;
  gfx::InitGraph(DetectedDriver, DetectedMode, "");
  StartupGraphResult = static_cast<int16_t>(gfx::GraphResult());
  if (StartupGraphResult != gfx::grOk) {
    rtl::WriteLn("Graphics Error:");
    rtl::WriteLn(gfx::GraphErrorMsg(StartupGraphResult));
    rtl::WriteLn("Program aborted...");
    rtl::Halt(1);
  }
  if (DetectedDriver != gfx::EGA && DetectedDriver != gfx::VGA) {
    gfx::CloseGraph();
    rtl::WriteLn("Program requires EGA or VGA and COLOR");
    rtl::WriteLn("Execution terminated...");
    rtl::Halt(1);
  }

  // Mode 1 of both drivers: 640 x 350 with two pages, not VGA's one-page 640 x 480.
  gfx::SetGraphMode(1);
  ScreenMaxX = static_cast<int16_t>(gfx::GetMaxX());
  ScreenMaxY = static_cast<int16_t>(gfx::GetMaxY());

  // Page 1 is the hidden canvas for the pictures.
  gfx::SetBkColor(0);
  gfx::SetVisualPage(0);
  gfx::SetActivePage(1);
  gfx::ClearDevice();

  MousePresent = MouseReset() ? 1 : 0;
  if (rtl::ParamCount() > 0) MousePresent = 0;  // any argument asks for the keyboard cursor
  if (MousePresent) {
    MouseSetEventHandler(kClickEventMask, MouseEventHandler);
  } else {
    BuildCursorPictures();
    PointerX = static_cast<int16_t>(ScreenMaxX / 2);
    PointerY = static_cast<int16_t>(ScreenMaxY / 2);
    PointerMaxX = ScreenMaxX;
    PointerMaxY = ScreenMaxY;
    PointerMinX = 0;
    PointerMinY = 0;
  }

  gfx::SetPalette(6, 0);  // colour 6 shows black from here on
  BuildPegPictures();
}
