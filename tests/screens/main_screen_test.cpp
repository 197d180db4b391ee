/*
 * Checks the main screen by its pixels, after the fixture has driven start-up to it. Lines and
 * rims are probed at single points. Text is judged by counting pixels of its colour in a box: a
 * lower bound shows that it is drawn, a zero that the area is clear. The last palette tests redraw
 * with other colour counts, because the place of No Peg depends on them.
 */
#include "screens/main_screen.h"

#include "draw/palette_panel.h"
#include "tests/support/game_fixture.h"
#include "tests/support/tones.h"

namespace {

class MainScreenTest : public GameFixture {
 protected:
  void SetUp() override { StartGame(); }

  // Both corners belong to the box, so a box from x 567 to 574 is 8 pixels wide.
  static int Count(int x1, int y1, int x2, int y2, int colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += gfx::GetPixel(x, y) == colour;
    return n;
  }
};

TEST_F(MainScreenTest, FrameLinesDivideTheScreen) {
  for (int x : {0, 300, 639}) {
    EXPECT_EQ(gfx::GetPixel(x, 18), 15);
    EXPECT_EQ(gfx::GetPixel(x, 325), 15);
  }
  for (int y : {18, 200, 325}) {
    EXPECT_EQ(gfx::GetPixel(117, y), 15);
    EXPECT_EQ(gfx::GetPixel(521, y), 15);
    EXPECT_EQ(gfx::GetPixel(0, y), 15);
    EXPECT_EQ(gfx::GetPixel(639, y), 15);
  }
  EXPECT_EQ(gfx::GetPixel(300, 200), 7) << "the board area is background grey";
}

TEST_F(MainScreenTest, TitleAndVersionSitInTheTitleStrip) {
  EXPECT_GT(Count(150, 1, 490, 17, 15), 50) << "the title is drawn";
  EXPECT_EQ(Count(100, 1, 149, 17, 15) + Count(491, 1, 638, 17, 15), 0) << "centred, clear of the edges";
  EXPECT_GT(Count(2, 5, 98, 12, 15), 20) << "the version text";
}

TEST_F(MainScreenTest, OKIsTallAndYellowTheOtherButtonsAreBlack) {
  EXPECT_GT(Count(10, 140, 108, 210, 14), 10);
  EXPECT_EQ(Count(10, 220, 108, 320, 14), 0);
  // The box starts 4 pixels below the button's top and ends at 21, to keep the horizontal rims out
  // of the count of label pixels.
  for (int y : {217, 244, 271, 298}) EXPECT_GT(Count(10, y + 4, 108, y + 21, 6), 10) << y;
  for (int y : {95, 124, 153}) EXPECT_GT(Count(530, y + 4, 630, y + 21, 6), 10) << y;
  EXPECT_EQ(gfx::GetPixel(2, 135), 8) << "raised: dark grey at the top left";
  EXPECT_EQ(gfx::GetPixel(116, 215), 6);
}

TEST_F(MainScreenTest, TalliesPanelShowsDuelHeadingsAndZeroes) {
  EXPECT_EQ(gfx::GetPixel(523, 19), 6);
  EXPECT_EQ(gfx::GetPixel(580, 40), 6) << "thick rule";
  EXPECT_EQ(gfx::GetPixel(580, 41), 6);
  EXPECT_GT(Count(527, 23, 633, 38, 15), 20);
  EXPECT_GT(Count(527, 42, 633, 54, 15), 20);
  // "  0" centred at 563 and "    0" at 593: one digit each, at 567..574 and 605..612.
  EXPECT_GT(Count(567, 61, 574, 68, 15), 5);
  EXPECT_GT(Count(605, 61, 612, 68, 15), 5);
  EXPECT_EQ(Count(527, 58, 566, 76, 15), 0);
  EXPECT_EQ(Count(575, 58, 604, 76, 15), 0);
}

TEST_F(MainScreenTest, SetupBarShowsFourSixAndDuelPressed) {
  // The left edge and width of the setup buttons: two for the holes, three for the colours, then
  // Solo and Duel.
  struct {
    int x, w;
    bool pressed;
  } buttons[] = {{65, 30, true},   {97, 30, false},  {266, 30, true}, {299, 30, false},
                 {332, 30, false}, {531, 50, false}, {584, 50, true}};
  for (auto b : buttons) {
    SCOPED_TRACE(b.x);
    EXPECT_EQ(gfx::GetPixel(b.x, 330), b.pressed ? 6 : 8) << "left rim";
    EXPECT_GT(Count(b.x + 4, 330, b.x + b.w - 4, 343, b.pressed ? 15 : 6), 3) << "label colour";
  }
  EXPECT_GT(Count(5, 334, 60, 344, 15), 10) << "Holes:";
}

TEST_F(MainScreenTest, PaletteOfSixWithNoPegInTheThirdRow) {
  for (int c = 1; c <= 6; ++c) {
    // Three entries to a row, 30 pixels apart and 25 down: colour 5 gives column 1 and row 1, so
    // (58, 90).
    int x = 28 + 30 * ((c - 1) % 3), y = 65 + 25 * ((c - 1) / 3);
    EXPECT_EQ(gfx::GetPixel(x, y), PegColorTable[c]) << c;
  }
  EXPECT_GT(Count(18, 107, 38, 124, 15), 10) << "No Peg text at entry 7";
  EXPECT_EQ(Count(48, 106, 100, 126, 15), 0) << "slots 8 and 9 empty";
}

TEST_F(MainScreenTest, NoPegMovesWithTheNumberOfColours) {
  // No Peg follows the last colour: with seven it is entry 8 at x 58, with eight entry 9 at x 88.
  struct {
    int16_t count;
    int x;
  } cases[] = {{7, 58}, {8, 88}};
  for (auto c : cases) {
    ColorCount = c.count;
    DrawPalette(c.count);
    EXPECT_EQ(gfx::GetPixel(28, 115), PegColorTable[7]);
    EXPECT_GT(Count(c.x - 10, 107, c.x + 10, 124, 15), 10) << c.count;
    EXPECT_EQ(gfx::GetColor(), 15);
  }
}

TEST_F(MainScreenTest, MarkingThePaletteFramesOneEntry) {
  auto before = Page();
  MarkPaletteChoice(0, true);
  EXPECT_EQ(Page(), before) << "choice 0 draws nothing";
  // The count is set along with the redraw, because marking is told just the entry and has to find
  // No Peg from shared state.
  ColorCount = 7;
  DrawPalette(7);
  // Collects the positions of the frame's colour, 10, rather than their number, so that two frames
  // compare equal only when they lie in the same place.
  auto frame_pixels = [] {
    std::vector<int> at;
    for (int i = 0; i < 640 * 350; ++i)
      if (gfx::PagePixels(0)[i] == 10) at.push_back(i);
    return at;
  };
  MarkPaletteChoice(8, true);
  auto by_entry = frame_pixels();
  MarkPaletteChoice(8, false);
  EXPECT_TRUE(frame_pixels().empty()) << "grey paints over the dotted frame";
  MarkPaletteChoice(9, true);
  EXPECT_EQ(frame_pixels(), by_entry) << "with seven colours 8 and 9 both frame No Peg";
  int dots = 0;
  // The row spans 31 pixels, so 9 to 24 lit ones mean a line that is there but has gaps.
  for (int x = 43; x <= 73; ++x) dots += gfx::GetPixel(x, 102) == 10;
  EXPECT_GT(dots, 8);
  EXPECT_LT(dots, 25) << "dotted";
}

TEST_F(MainScreenTest, DrawingThePaletteClicksOncePerColour) {
  size_t before = SoundedTones().size();
  DrawPalette(8);
  auto tones = SoundedTones();
  EXPECT_EQ(tones.size() - before, 8u);
}

}  // namespace
