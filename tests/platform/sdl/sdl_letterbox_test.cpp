// Where the screen sits in the desktop window, and which screen pixel the
// host pointer is on.
#include <gtest/gtest.h>

#include "platform/sdl/letterbox.h"

namespace {

using letterbox::Rect;

TEST(Letterbox, PictureKeepsFourToThreeCentred) {
  struct Case {
    int w, h;
    Rect want;
  } cases[] = {
      {640, 480, {0, 0, 640, 480}},    {1280, 960, {0, 0, 1280, 960}}, {1920, 1080, {240, 0, 1440, 1080}},
      {800, 1000, {0, 200, 800, 600}}, {641, 480, {0, 0, 640, 480}},   {0, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Rect r = letterbox::PictureRect(c.w, c.h);
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    EXPECT_EQ(r.x, c.want.x);
    EXPECT_EQ(r.y, c.want.y);
    EXPECT_EQ(r.w, c.want.w);
    EXPECT_EQ(r.h, c.want.h);
  }
}

// Warping the host pointer to the driver's cursor must not move the cursor:
// the motion the warp causes maps back to the same screen pixel.
TEST(Letterbox, ScreenPixelSurvivesTheTripThroughTheWindow) {
  for (Rect r : {letterbox::PictureRect(640, 480), letterbox::PictureRect(1920, 1080),
                 letterbox::PictureRect(1003, 777)}) {
    for (int sy = 0; sy < 350; ++sy)
      for (int sx = 0; sx < 640; sx += 7) {
        int wx, wy, bx, by;
        letterbox::ScreenToWindow(r, sx, sy, wx, wy);
        letterbox::WindowToScreen(r, wx, wy, bx, by);
        ASSERT_EQ(bx, sx) << r.w << "x" << r.h << " at " << sx << "," << sy;
        ASSERT_EQ(by, sy) << r.w << "x" << r.h << " at " << sx << "," << sy;
      }
  }
}

TEST(Letterbox, PointerOnTheStretchedPixelsAndInTheBars) {
  Rect one = letterbox::PictureRect(640, 480);
  int sx, sy;
  letterbox::WindowToScreen(one, 59, 314, sx, sy);  // the Random button at 1x
  EXPECT_EQ(sx, 59);
  EXPECT_EQ(sy, 229);
  letterbox::WindowToScreen(one, 639, 479, sx, sy);
  EXPECT_EQ(sx, 639);
  EXPECT_EQ(sy, 349);
  Rect wide = letterbox::PictureRect(1920, 1080);
  letterbox::WindowToScreen(wide, 10, -40, sx, sy);  // left bar, above the window
  EXPECT_EQ(sx, 0);
  EXPECT_EQ(sy, 0);
  letterbox::WindowToScreen(wide, 1900, 2000, sx, sy);
  EXPECT_EQ(sx, 639);
  EXPECT_EQ(sy, 349);
}

TEST(Letterbox, StartScaleIsTheLargestWholeMultipleThatFits) {
  EXPECT_EQ(letterbox::FittingScale(1024, 768), 1);
  EXPECT_EQ(letterbox::FittingScale(1920, 1040), 2);
  EXPECT_EQ(letterbox::FittingScale(3840, 2100), 4);
  EXPECT_EQ(letterbox::FittingScale(600, 400), 1);  // smaller than one step still opens at 1x
}

}  // namespace
