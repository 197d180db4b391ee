// Where the screen sits in the desktop window, and which screen pixel the
// host pointer is on.
#include <gtest/gtest.h>

#include "platform/backends/sdl/letterbox.h"

namespace {

using letterbox::Rect;

// By default every screen pixel is the same size: the largest whole multiple
// of 640 x 480, centred; only a window smaller than 640 x 480, or one asked
// to be filled, gets a fitted 4:3 picture.
TEST(Letterbox, PictureIsTheLargestWholeScaleCentred) {
  using letterbox::Fit;
  struct Case {
    int w, h;
    Fit fit;
    Rect want;
  } cases[] = {
      {640, 480, Fit::kWholeScale, {0, 0, 640, 480}},
      {1280, 960, Fit::kWholeScale, {0, 0, 1280, 960}},
      {1000, 900, Fit::kWholeScale, {180, 210, 640, 480}},   // not x1.5625
      {1920, 1080, Fit::kWholeScale, {320, 60, 1280, 960}},  // a full HD screen
      {1280, 1024, Fit::kWholeScale, {0, 32, 1280, 960}},
      {800, 1000, Fit::kWholeScale, {80, 260, 640, 480}},
      {641, 480, Fit::kWholeScale, {0, 0, 640, 480}},
      {639, 480, Fit::kWholeScale, {0, 0, 639, 479}},  // smaller than 1x: fitted
      {400, 600, Fit::kWholeScale, {0, 150, 400, 300}},
      {0, 0, Fit::kWholeScale, {0, 0, 0, 0}},
      {1920, 1080, Fit::kFill, {240, 0, 1440, 1080}},
      {1000, 900, Fit::kFill, {0, 75, 1000, 750}},
      {1280, 960, Fit::kFill, {0, 0, 1280, 960}},
  };
  for (const Case& c : cases) {
    Rect r = letterbox::PictureRect(c.w, c.h, c.fit);
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (c.fit == Fit::kFill ? " fill" : ""));
    EXPECT_EQ(r.x, c.want.x);
    EXPECT_EQ(r.y, c.want.y);
    EXPECT_EQ(r.w, c.want.w);
    EXPECT_EQ(r.h, c.want.h);
    EXPECT_EQ(letterbox::IsWholeScale(r), r.w > 0 && r.w % 640 == 0);
  }
}

// Warping the host pointer to the driver's cursor must not move the cursor:
// the motion the warp causes maps back to the same screen pixel.
TEST(Letterbox, ScreenPixelSurvivesTheTripThroughTheWindow) {
  for (Rect r :
       {letterbox::PictureRect(640, 480), letterbox::PictureRect(1920, 1080),
        letterbox::PictureRect(1003, 777), letterbox::PictureRect(1003, 777, letterbox::Fit::kFill)}) {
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
  Rect wide = letterbox::PictureRect(1920, 1080, letterbox::Fit::kFill);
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
