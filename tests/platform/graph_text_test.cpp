// Text: the 8 x 8 font, the stroked fonts, justification and metrics.
#include <string>

#include "platform/graphics/fonts.h"
#include "tests/platform/graph_fixture.h"

namespace {

using GraphTextTest = GraphTest;

// Draws text with the gfx calls, then reads the page back to see where the ink landed. Bitmap text
// is held to exact cells and glyph bits, while stroked text is checked through its metrics, its
// offsets from a reference drawing and the limits of a box. Style, justification and colour stay
// in force between calls, so each case sets what it depends on and clears the page before
// measuring new ink. The two solid characters here leave no blank margin, so their ink box equals
// their 16 x 8 cells.
const std::string kTwoBlocks = "\xDB\xDB";  // full 8 x 8 cells

TEST_F(GraphTextTest, BitmapTextSitsOnTheReferencePointByAllNineJustifications) {
  // Centring subtracts half the 16 x 8 extent and right or bottom justification all of it: 100 - 8
  // = 92 and 100 - 16 = 84 across, 100 - 4 = 96 and 100 - 8 = 92 down. Right- and bottom-justified
  // text therefore ends at pixel 99, just short of the point.
  struct Case {
    int horiz, vert;
    int x1, y1;  // top-left of the first cell for the point (100, 100)
  } cases[] = {
      {gfx::LeftText, gfx::TopText, 100, 100},    {gfx::CenterText, gfx::TopText, 92, 100},
      {gfx::RightText, gfx::TopText, 84, 100},    {gfx::LeftText, gfx::CenterText, 100, 96},
      {gfx::CenterText, gfx::CenterText, 92, 96}, {gfx::RightText, gfx::CenterText, 84, 96},
      {gfx::LeftText, gfx::BottomText, 100, 92},  {gfx::CenterText, gfx::BottomText, 92, 92},
      {gfx::RightText, gfx::BottomText, 84, 92},
  };
  for (const Case& c : cases) {
    gfx::ClearDevice();
    gfx::SetTextJustify(c.horiz, c.vert);
    gfx::OutTextXY(100, 100, kTwoBlocks);
    EXPECT_EQ(InkBox(0, 0, 200, 200), (Box{c.x1, c.y1, c.x1 + 15, c.y1 + 7})) << c.horiz << "," << c.vert;
  }
  // Turned a quarter anticlockwise, the string runs upwards from the point.
  gfx::ClearDevice();
  gfx::SetTextJustify(gfx::LeftText, gfx::BottomText);
  gfx::SetTextStyle(gfx::DefaultFont, gfx::VertDir, 1);
  gfx::OutTextXY(100, 100, kTwoBlocks);
  // Width and height swap: 8 columns from 100 to 107 and 16 rows from 85 to 100. Row 100 is inked
  // here, whereas horizontal bottom-justified text stops at row 99.
  EXPECT_EQ(InkBox(0, 0, 200, 200), (Box{100, 85, 107, 100}));
}

TEST_F(GraphTextTest, BitmapGlyphsAreDrawnMsbFirstAndScaledByTheSize) {
  gfx::SetTextStyle(gfx::DefaultFont, gfx::HorizDir, 2);
  EXPECT_EQ(gfx::TextWidth("Peg"), 48);
  EXPECT_EQ(gfx::TextHeight("Peg"), 16);
  gfx::SetColor(14);
  // Placed at offset (1, 1), inside the 2 x 2 block of the glyph's top-left bit. Colour 3 must
  // survive if that bit is clear; a cell painted with its background would wipe it.
  gfx::PutPixel(11, 11, 3);  // only the glyph's 1 bits are drawn
  gfx::OutTextXY(10, 10, "A");
  const uint8_t* rows = fonts::Glyph8x8('A');
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // Halving x and y undoes the scale of 2, and bit 7 is the leftmost column. For x = 5 the
      // column is 2, which is bit 5 of the row byte.
      bool ink = (rows[y / 2] >> (7 - x / 2)) & 1;
      int expected = ink ? 14 : (x == 1 && y == 1 ? 3 : 0);
      EXPECT_EQ(Px(10 + x, 10 + y), expected) << x << "," << y;
    }
  }
}

TEST_F(GraphTextTest, StrokedHeightsFollowTheSizeTable) {
  struct Case {
    int font, size, height;
  } cases[] = {
      {gfx::SmallFont, 4, 9},      {gfx::SmallFont, 1, 5},      {gfx::SmallFont, 8, 22},
      {gfx::GothicFont, 1, 19},    {gfx::GothicFont, 6, 53},    {gfx::GothicFont, 5, 42},
      {gfx::SansSerifFont, 4, 32}, {gfx::SansSerifFont, 2, 21}, {gfx::SansSerifFont, 10, 128},
      {gfx::SansSerifFont, 0, 32},  // 0: the font's own size
  };
  for (const Case& c : cases) {
    gfx::SetTextStyle(c.font, gfx::HorizDir, c.size);
    EXPECT_EQ(gfx::TextHeight("My"), c.height) << c.font << "@" << c.size;
  }
}

TEST_F(GraphTextTest, StrokedTextHangsFromItsBaselineAndCentresOnHalfItsWidth) {
  for (int font : {gfx::SmallFont, gfx::SansSerifFont}) {
    gfx::SetTextStyle(font, gfx::HorizDir, 4);
    // Both metrics depend on the current font and size, so they are read after SetTextStyle.
    const int tw = gfx::TextWidth("HH");
    const int th = gfx::TextHeight("HH");
    gfx::ClearDevice();
    gfx::SetTextJustify(gfx::LeftText, gfx::BottomText);
    gfx::OutTextXY(300, 100, "HH");
    const Box left = InkBox(0, 0, 639, 349);
    // The bottom row of "HH" lies on y itself, unlike the 8 x 8 font, whose bottom-justified cells
    // end one row above it.
    EXPECT_EQ(left.y2, 100) << "the baseline is at y for bottom-justified text";
    // Shifts are relative to the left, bottom-justified drawing, and halves are truncated. The
    // small font at size 4 is 9 high, so centring moves it down 4 rows and top justification 9.
    struct Case {
      int horiz, vert, dx, dy;
    } cases[] = {
        {gfx::CenterText, gfx::BottomText, -(tw / 2), 0},
        {gfx::RightText, gfx::BottomText, -tw, 0},
        {gfx::LeftText, gfx::CenterText, 0, th / 2},
        {gfx::CenterText, gfx::CenterText, -(tw / 2), th / 2},
        {gfx::LeftText, gfx::TopText, 0, th},
    };
    for (const Case& c : cases) {
      gfx::ClearDevice();
      gfx::SetTextJustify(c.horiz, c.vert);
      gfx::OutTextXY(300, 100, "HH");
      EXPECT_EQ(InkBox(0, 0, 639, 349), (Box{left.x1 + c.dx, left.y1 + c.dy, left.x2 + c.dx, left.y2 + c.dy}))
          << "font " << font << " justify " << c.horiz << "," << c.vert;
    }
  }
}

TEST_F(GraphTextTest, TheGameTitlesAndMessagesFitTheirBoxes) {
  gfx::SetTextJustify(gfx::CenterText, gfx::CenterText);
  gfx::SetColor(15);
  gfx::SetTextStyle(gfx::GothicFont, gfx::HorizDir, 1);
  gfx::OutTextXY(319, 7, "C o d e f e r r e t !");
  Box title = InkBox(0, 0, 639, 40);
  EXPECT_GE(title.y1, 0);
  EXPECT_LE(title.y2, 17) << "inside the title strip, above its white line";
  EXPECT_GE(title.y2 - title.y1, 12) << "capitals of about 14 pixels";
  // Centring works from TextWidth, which need not match the inked columns, hence the tolerance of
  // 3 pixels.
  EXPECT_NEAR((title.x1 + title.x2) / 2, 319, 3);

  gfx::ClearDevice();
  gfx::SetTextStyle(gfx::GothicFont, gfx::HorizDir, 6);
  gfx::OutTextXY(319, 105, "Codeferret!");
  Box name = InkBox(0, 0, 639, 349);
  // All four limits lie 6 pixels inside the box: 150 + 6, 489 - 6, 70 + 6 and 170 - 6.
  EXPECT_GE(name.x1, 156);  // inside the bevel of the box (150,70)-(489,170)
  EXPECT_LE(name.x2, 483);
  EXPECT_GE(name.y1, 76);
  EXPECT_LE(name.y2, 164);
  EXPECT_GE(name.y2 - name.y1, 35);

  // Message lines: 10 pixels apart, centred in a box 109 pixels wide inside.
  gfx::ClearDevice();
  gfx::SetTextStyle(gfx::SmallFont, gfx::HorizDir, 4);
  for (const char* line : {"a color or No Peg", "BEFORE the start", "There is no score"}) {
    EXPECT_LE(gfx::TextWidth(line), 108) << line;
  }
  gfx::OutTextXY(580, 202, "Hg");
  Box small = InkBox(0, 0, 639, 349);
  // Box edges are inclusive, so the number of rows is the difference plus one.
  EXPECT_LE(small.y2 - small.y1 + 1, 10) << "capital to descender within one line pitch";
  EXPECT_GE(small.y2 - small.y1 + 1, 8);
}

TEST_F(GraphTextTest, OnlyHorizontalLeftJustifiedTextMovesTheCurrentPosition) {
  struct Case {
    int font, direction, horiz;
    bool moves;
  } cases[] = {
      {gfx::DefaultFont, gfx::HorizDir, gfx::LeftText, true},
      {gfx::DefaultFont, gfx::HorizDir, gfx::CenterText, false},
      {gfx::DefaultFont, gfx::HorizDir, gfx::RightText, false},
      {gfx::DefaultFont, gfx::VertDir, gfx::LeftText, false},
      {gfx::SmallFont, gfx::HorizDir, gfx::LeftText, true},
      {gfx::SmallFont, gfx::HorizDir, gfx::CenterText, false},
  };
  for (const Case& c : cases) {
    gfx::SetTextStyle(c.font, c.direction, 4);
    gfx::SetTextJustify(c.horiz, gfx::CenterText);
    // Sets the position again for each case, so that an advance left by the case before cannot
    // carry over.
    gfx::MoveTo(100, 70);
    gfx::OutText("Welcome");
    int width = gfx::TextWidth("Welcome");
    // The advance is the full TextWidth at size 4. For the 8 x 8 font that is 7 characters x 8 x 4
    // = 224, which puts x at 324.
    EXPECT_EQ(gfx::GetX(), c.moves ? 100 + width : 100) << c.font << "," << c.direction << "," << c.horiz;
    EXPECT_EQ(gfx::GetY(), 70);
    gfx::OutTextXY(5, 5, "Welcome");
    EXPECT_EQ(gfx::GetX(), c.moves ? 100 + width : 100) << "OutTextXY never moves it";
  }
}

TEST_F(GraphTextTest, StrokesAreSolidCopiedLinesWhateverTheLineSettings) {
  gfx::SetTextStyle(gfx::SansSerifFont, gfx::HorizDir, 4);
  gfx::SetColor(12);
  gfx::OutTextXY(100, 100, "H");
  const int plain = Count(0, 0, 639, 349, 12);
  gfx::ClearDevice();
  gfx::SetLineStyle(gfx::DottedLn, 0, gfx::ThickWidth);
  gfx::SetWriteMode(gfx::XORPut);
  gfx::OutTextXY(100, 100, "H");
  // If strokes obeyed XORPut, this second drawing would erase the first and the count would drop
  // to 0. Dots or thick lines would also change the count from the plain one.
  gfx::OutTextXY(100, 100, "H");
  EXPECT_EQ(Count(0, 0, 639, 349, 12), plain);
}

}  // namespace
