// Bar's fill patterns and FloodFill.
#include <utility>
#include <vector>

#include "tests/platform/graph_fixture.h"

namespace {

using GraphFillTest = GraphTest;

// Draws connected lines in the current colour and line style, each LineTo going on from where the
// last one ended. The list needs at least one point, for the MoveTo. The shape closes only if the
// last point repeats the first, as in the second cursor picture.
void Polyline(const std::vector<std::pair<int, int>>& points) {
  gfx::MoveTo(points[0].first, points[0].second);
  for (size_t i = 1; i < points.size(); ++i) gfx::LineTo(points[i].first, points[i].second);
}

TEST_F(GraphFillTest, BarPatternsAreLaidOnTheScreensOwnEightByEightGrid) {
  struct Case {
    int pattern;
    int row;           // absolute y mod 8
    const char* bits;  // absolute x mod 8 = 0..7
  } cases[] = {
      {gfx::EmptyFill, 0, "........"},      {gfx::SolidFill, 5, "########"},
      {gfx::LineFill, 1, "########"},       {gfx::LineFill, 2, "........"},
      {gfx::LtSlashFill, 0, ".......#"},    {gfx::LtSlashFill, 7, "#......."},
      {gfx::SlashFill, 1, "##.....#"},      {gfx::BkSlashFill, 5, "#....###"},
      {gfx::LtBkSlashFill, 0, "#.#..#.#"},  {gfx::HatchFill, 1, "#...#..."},
      {gfx::XHatchFill, 3, "...##..."},     {gfx::InterleaveFill, 0, "##..##.."},
      {gfx::InterleaveFill, 1, "..##..##"}, {gfx::WideDotFill, 2, "....#..."},
      {gfx::CloseDotFill, 2, "..#...#."},
  };
  for (const Case& c : cases) {
    // The whole screen is painted 9 first so that pixels the bar sets to 0 can be told from pixels
    // it doesn't touch; InkBox is then asked for everything that isn't 9.
    gfx::SetFillStyle(gfx::SolidFill, 9);
    gfx::Bar(0, 0, 639, 349);
    // A bar that starts off the grid, inside a viewport that starts off it
    // too: the pattern still follows the absolute position.
    gfx::SetViewPort(101, 50, 300, 200, true);
    gfx::SetFillStyle(c.pattern, 12);
    // With the viewport's origin (101,50) added, (3,4)-(22,13) becomes (104,54)-(123,63) on the
    // screen.
    gfx::Bar(22, 13, 3, 4);  // corners reversed
    // InkBox and Px read absolute pixels anyway; this is for the next pass, whose full-screen bar
    // has to start at (0,0) again.
    gfx::SetViewPort(0, 0, 639, 349, true);
    EXPECT_EQ(InkBox(0, 0, 639, 349, 9), (Box{104, 54, 123, 63})) << "the 0 bits paint the background";
    // Rows 56 to 63 all lie inside the bar, whatever c.row is, and so do columns 112 to 119. As
    // 112 is a multiple of 8 too, the string starts at column 0 of the pattern.
    int y = 56 + c.row;  // 56 is a multiple of 8
    std::string row;
    for (int x = 112; x < 120; ++x) row += Px(x, y) == 12 ? '#' : Px(x, y) == 0 ? '.' : '?';
    EXPECT_EQ(row, c.bits) << "pattern " << c.pattern << " row " << c.row;
  }
}

TEST_F(GraphFillTest, BarIgnoresWriteModeAndIsCutByAClippingViewportOnly) {
  gfx::SetWriteMode(gfx::XORPut);
  gfx::SetFillStyle(gfx::SolidFill, 5);
  gfx::SetViewPort(10, 10, 20, 20, true);
  gfx::Bar(-5, -5, 30, 30);
  // If Bar obeyed XORPut, this second bar would turn every pixel back to 0. Instead all 11 x 11 =
  // 121 keep colour 5.
  gfx::Bar(-5, -5, 30, 30);
  EXPECT_EQ(InkBox(0, 0, 100, 100), (Box{10, 10, 20, 20}));
  EXPECT_EQ(Count(10, 10, 20, 20, 5), 121);
  gfx::SetViewPort(10, 10, 20, 20, false);
  gfx::Bar(-5, -5, 30, 30);
  EXPECT_EQ(InkBox(0, 0, 100, 100), (Box{5, 5, 40, 40}));
}

// The software cursor's pictures: polylines of single pixels at 45 degrees
// hold a four-connected fill. Expected pictures as the game's start-up draws them.
TEST_F(GraphFillTest, FourConnectedFillStopsAtDiagonalLines) {
  gfx::SetColor(15);
  // The frame on 0 and 17 closes off a 16 x 16 picture on 1..16. It keeps the fills from running
  // over the rest of the screen, and Picture leaves it out below.
  gfx::Rectangle(0, 0, 17, 17);
  Polyline({{3, 1}, {12, 10}, {11, 11}, {8, 11}, {9, 12}, {9, 13}, {10, 14}, {10, 15}, {11, 16}});
  Polyline({{1, 14}, {2, 14}, {4, 12}, {4, 13}, {5, 14}, {5, 15}, {6, 16}});
  gfx::SetFillStyle(gfx::SolidFill, 15);
  // The two polylines cut the inside of the frame in three. Filling the right and the lower left
  // part leaves the arrow between them at 0.
  gfx::FloodFill(10, 4, 15);
  gfx::FloodFill(4, 15, 15);
  gfx::Rectangle(30, 0, 47, 17);
  Polyline({{32, 2},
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
  // This outline is closed, so one seed inside it fills the arrow itself, where the first picture
  // has its surroundings filled.
  gfx::FloodFill(36, 9, 15);
  EXPECT_EQ(Picture(1, 1, 16, 16), Lines({
                                       "..##############",
                                       "...#############",
                                       "....############",
                                       ".....###########",
                                       "......##########",
                                       ".......#########",
                                       "........########",
                                       ".........#######",
                                       "..........######",
                                       "...........#####",
                                       ".......#########",
                                       "...#....########",
                                       "..##....########",
                                       "#####....#######",
                                       "#####....#######",
                                       "######....######",
                                   }));
  EXPECT_EQ(Picture(31, 1, 46, 16), Lines({
                                        "................",
                                        ".#..............",
                                        ".##.............",
                                        ".###............",
                                        ".####...........",
                                        ".#####..........",
                                        ".######.........",
                                        ".#######........",
                                        ".########.......",
                                        ".#########......",
                                        ".#####..........",
                                        ".#..##..........",
                                        ".....##.........",
                                        "......##........",
                                        "......##........",
                                        ".......##.......",
                                    }));
}

TEST_F(GraphFillTest, FloodFillKeepsToItsRegionWhateverTheFillColour) {
  gfx::SetColor(2);
  gfx::Rectangle(10, 10, 30, 20);
  gfx::PutPixel(15, 15, 9);  // other colours inside are painted over
  // Filling in the border's own colour, and in a pattern whose 0 bits paint 0.
  gfx::SetFillStyle(gfx::SolidFill, 2);
  gfx::FloodFill(20, 15, 2);
  EXPECT_EQ(Count(10, 10, 30, 20, 2), 21 * 11);
  EXPECT_EQ(InkBox(0, 0, 100, 100), (Box{10, 10, 30, 20}));
  gfx::ClearDevice();
  gfx::Rectangle(10, 10, 30, 20);
  gfx::SetFillStyle(gfx::InterleaveFill, 4);
  // Where the pattern paints 0, a pixel looks as if it had never been filled, so colour alone
  // can't tell the fill where it has been.
  gfx::FloodFill(20, 15, 2);
  EXPECT_EQ(Count(11, 11, 29, 19, 4) + Count(11, 11, 29, 19, 0), 19 * 9);
  // The sum above would also hold if nothing had been painted, the inside being 0 to begin with.
  // Half of the pattern's bits are set, and half of 171 is about 85, so more than 80 shows that it
  // was laid.
  EXPECT_GT(Count(11, 11, 29, 19, 4), 80);
  EXPECT_EQ(InkBox(0, 0, 100, 100), (Box{10, 10, 30, 20}));
  // A seed on the border fills nothing.
  auto before = ActivePage();
  gfx::FloodFill(10, 15, 2);
  EXPECT_EQ(ActivePage(), before);
}

TEST_F(GraphFillTest, AnOpenRegionRunsToTheClippingEdges) {
  gfx::SetViewPort(100, 100, 199, 149, true);
  gfx::SetFillStyle(gfx::SolidFill, 3);
  // Nothing on the page has the border colour 15, so only the viewport's edges stop the fill. The
  // seed is (105,105) on the screen.
  gfx::FloodFill(5, 5, 15);  // viewport-relative seed
  gfx::SetViewPort(0, 0, 639, 349, true);
  EXPECT_EQ(InkBox(0, 0, 639, 349), (Box{100, 100, 199, 149}));
}

}  // namespace
