// Lines, rectangles and circles, pixel by pixel.
#include <cstdlib>

#include "tests/platform/graph_fixture.h"

namespace {

using GraphLinesTest = GraphTest;

std::string RowOf(int x1, int x2, int y) {
  std::string s;
  for (int x = x1; x <= x2; ++x) s += gfx::GetPixel(x, y) == 15 ? '#' : '.';
  return s;
}

TEST_F(GraphLinesTest, StylesLayTheirPatternFromTheFirstPixelOfEachCall) {
  struct Case {
    int style;
    const char* period;  // 16 pixels from the line's start
  } cases[] = {
      {gfx::SolidLn, "################"},
      {gfx::DottedLn, "..##..##..##..##"},
      {gfx::CenterLn, "...####...######"},
      {gfx::DashedLn, "...#####...#####"},
  };
  for (const Case& c : cases) {
    gfx::ClearDevice();
    gfx::SetLineStyle(c.style, 0, gfx::NormWidth);
    gfx::Line(5, 10, 36, 10);   // rightwards, two periods
    gfx::Line(40, 10, 40, 41);  // downwards
    gfx::MoveTo(70, 20);
    gfx::LineTo(85, 20);  // each LineTo starts the pattern again
    gfx::LineTo(100, 20);
    std::string period = c.period;
    EXPECT_EQ(RowOf(5, 36, 10), period + period) << c.style;
    std::string down;
    for (int y = 10; y <= 25; ++y) down += gfx::GetPixel(40, y) == 15 ? '#' : '.';
    EXPECT_EQ(down, period) << c.style;
    // The second segment restarts on its first pixel, x = 85, which the
    // first segment's last bit also covers.
    std::string second = RowOf(86, 100, 20);
    EXPECT_EQ(second, period.substr(1)) << c.style;
  }
}

TEST_F(GraphLinesTest, ThickLinesAddTheNeighboursAcrossTheMajorAxis) {
  gfx::SetLineStyle(gfx::SolidLn, 0, gfx::ThickWidth);
  gfx::Line(10, 10, 14, 10);  // horizontal: rows 9..11
  gfx::Line(20, 10, 20, 12);  // vertical: columns 19..21
  gfx::Line(30, 10, 32, 12);  // 45 degrees counts as x-major
  EXPECT_EQ(Picture(9, 8, 33, 14), Lines({
                                       ".........................",
                                       ".#####...............#...",
                                       ".#####....###........##..",
                                       ".#####....###........###.",
                                       "..........###.........##.",
                                       ".......................#.",
                                       ".........................",
                                   }));
  // The score square: two thick lines three rows apart make a solid 6 x 6 block.
  gfx::ClearDevice();
  gfx::Line(100, 101, 105, 101);
  gfx::Line(100, 104, 105, 104);
  EXPECT_EQ(Count(99, 99, 106, 106, 15), 36);
  EXPECT_EQ(Count(100, 100, 105, 105, 15), 36);
}

TEST_F(GraphLinesTest, SlopedLinesAreClassicBresenhamWithBothEndsDrawn) {
  gfx::Line(0, 0, 5, 2);  // the diagonal step is taken as soon as the error is >= 0
  EXPECT_EQ(Picture(0, 0, 5, 2), Lines({"##....", "..##..", "....##"}));
  const int ends[][4] = {{50, 50, 90, 61}, {50, 50, 61, 90}, {50, 50, 10, 61}, {50, 50, 39, 10},
                         {50, 50, 90, 39}, {50, 50, 10, 10}, {50, 50, 13, 49}, {50, 50, 51, 90}};
  for (const auto& e : ends) {
    gfx::ClearDevice();
    gfx::Line(e[0], e[1], e[2], e[3]);
    EXPECT_EQ(gfx::GetPixel(e[0], e[1]), 15);
    EXPECT_EQ(gfx::GetPixel(e[2], e[3]), 15) << e[2] << "," << e[3];
    int longest = std::max(std::abs(e[2] - e[0]), std::abs(e[3] - e[1]));
    EXPECT_EQ(Count(0, 0, 100, 100, 15), longest + 1) << "one pixel per step";
  }
}

TEST_F(GraphLinesTest, ExclusiveOrTwiceRestoresEveryPixel) {
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 200; ++x) gfx::PutPixel(x, y, (x * 7 + y * 3) % 16);
  auto before = ActivePage();
  gfx::SetColor(14);
  gfx::SetWriteMode(gfx::XORPut);
  for (int pass = 0; pass < 2; ++pass) {
    gfx::SetLineStyle(gfx::DashedLn, 0, gfx::NormWidth);
    gfx::MoveTo(20, 30);
    gfx::LineRel(146, 0);
    gfx::LineRel(0, 21);
    gfx::LineRel(-146, 0);
    gfx::LineRel(0, -21);
    gfx::SetLineStyle(gfx::SolidLn, 0, gfx::ThickWidth);
    gfx::Line(3, 100, 190, 70);
    gfx::SetLineStyle(gfx::DottedLn, 0, gfx::NormWidth);
    gfx::Rectangle(150, 10, 180, 40);
  }
  EXPECT_EQ(ActivePage(), before);
}

TEST_F(GraphLinesTest, RectangleDrawsEachCornerOnce) {
  gfx::SetWriteMode(gfx::XORPut);
  gfx::Rectangle(14, 13, 10, 10);  // corners given reversed
  EXPECT_EQ(Picture(9, 9, 15, 14), Lines({
                                       ".......",
                                       ".#####.",
                                       ".#...#.",
                                       ".#...#.",
                                       ".#####.",
                                       ".......",
                                   }));
  gfx::SetWriteMode(gfx::CopyPut);
  gfx::Rectangle(30, 10, 30, 14);  // no width: one line
  EXPECT_EQ(Count(30, 10, 30, 14, 15), 5);
}

TEST_F(GraphLinesTest, LineLeavesTheCurrentPositionLineToAndLineRelMoveIt) {
  gfx::MoveTo(10, 10);
  gfx::Line(0, 0, 50, 50);
  EXPECT_EQ(gfx::GetX(), 10);
  EXPECT_EQ(gfx::GetY(), 10);
  gfx::LineTo(20, 30);
  gfx::LineRel(5, -2);
  EXPECT_EQ(gfx::GetX(), 25);
  EXPECT_EQ(gfx::GetY(), 28);
  EXPECT_EQ(Px(25, 28), 15);
}

TEST_F(GraphLinesTest, ThePegCircleReachesTwelveAcrossAndNineUpAndDown) {
  gfx::SetLineStyle(gfx::DashedLn, 0, gfx::NormWidth);  // circles ignore the style
  gfx::SetWriteMode(gfx::XORPut);                       // and the write mode
  gfx::Circle(42, 32, 12);
  gfx::Circle(42, 32, 12);
  EXPECT_EQ(InkBox(0, 0, 100, 100), (Box{30, 23, 54, 41}));
  // Closed: a four-connected fill from the centre stays inside, and every
  // pixel of the 25 x 19 box it leaves alone is outside the outline.
  gfx::SetFillStyle(gfx::SolidFill, 4);
  gfx::FloodFill(42, 32, 15);
  EXPECT_EQ(Count(0, 0, 100, 100, 4), Count(30, 23, 54, 41, 4));
  EXPECT_EQ(Px(30, 23), 0) << "corners stay background";
  EXPECT_EQ(Px(54, 41), 0);
  EXPECT_EQ(Px(42, 32), 4);
  EXPECT_EQ(Px(42, 23), 15);
  EXPECT_EQ(Px(30, 32), 15);
  // Each row of the disc is one run of rim, fill, rim.
  for (int y = 24; y <= 40; ++y) {
    std::string row;
    for (int x = 30; x <= 54; ++x) row += Px(x, y) == 15 ? '#' : Px(x, y) == 4 ? 'o' : '.';
    size_t first = row.find_first_not_of('.');
    size_t last = row.find_last_not_of('.');
    EXPECT_EQ(row.substr(first, last - first + 1).find('.'), std::string::npos) << y << ": " << row;
    EXPECT_EQ(row.size() - 1 - last, first) << "symmetric: " << row;
  }
}

TEST_F(GraphLinesTest, CircleYRadiusIsTruncatedByTheAspectRatio) {
  const int cases[][2] = {{5, 3}, {10, 7}, {20, 15}, {25, 19}, {50, 38}};
  for (const auto& c : cases) {
    gfx::ClearDevice();
    gfx::Circle(200, 150, c[0]);
    EXPECT_EQ(InkBox(0, 0, 639, 349), (Box{200 - c[0], 150 - c[1], 200 + c[0], 150 + c[1]})) << c[0];
  }
}

}  // namespace
