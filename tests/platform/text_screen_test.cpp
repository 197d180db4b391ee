/*
 * Exercises the 80 by 25 text screen: cursor, colours and cells, then their rendering into a 640
 * by 350 frame. The cursor counts from 1 but Cells is one flat array from 0, so column c of row r
 * is at (r - 1) * 80 + c - 1. The screen is shared state, so the fixture resets it before each
 * test.
 */
#include "platform/graphics/text_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Trimmed(int row) {
  std::string text = textscr::RowText(row);
  // On a blank row the search gives npos, and npos + 1 wraps to 0, so the result is empty.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

class TextScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { textscr::Reset(); }
};

TEST_F(TextScreenTest, WriteLnWritesFromTheCursorThenEndsTheLine) {
  textscr::TextColor(15);
  textscr::GotoXY(1, 3);
  textscr::WriteLn(std::string(22, ' ') + "Thank you");
  textscr::WriteLn("");
  textscr::GotoXY(5, 23);
  textscr::WriteLn("x");
  EXPECT_EQ(Trimmed(3), std::string(22, ' ') + "Thank you");
  EXPECT_EQ(textscr::RowText(3).size(), 80u);
  EXPECT_EQ(Trimmed(23), "    x");
  EXPECT_EQ(textscr::CursorColumn(), 1);
  EXPECT_EQ(textscr::CursorRow(), 24);
  EXPECT_EQ(textscr::Cells()[2 * 80 + 22].attr, 0x0F);
  EXPECT_EQ(textscr::Cells()[2 * 80 + 22].ch, 'T');
}

TEST_F(TextScreenTest, BottomRowScrollsAndFullRowsWrap) {
  textscr::GotoXY(1, 24);
  textscr::WriteLn("first");
  textscr::WriteLn("second");  // on row 25, then the line end scrolls
  EXPECT_EQ(Trimmed(23), "first");
  EXPECT_EQ(Trimmed(24), "second");
  EXPECT_EQ(Trimmed(25), "");
  EXPECT_EQ(textscr::CursorRow(), 25);

  textscr::GotoXY(1, 1);
  // Row 1 takes 80 characters and row 2 the last one; the line end then leads to row 3.
  textscr::WriteLn(std::string(81, 'w'));
  EXPECT_EQ(Trimmed(2), "w");
  EXPECT_EQ(textscr::CursorRow(), 3);
  textscr::GotoXY(1, 1);
  textscr::WriteLn(std::string(80, 'v'));  // wraps at once: an empty row follows
  EXPECT_EQ(textscr::CursorRow(), 3);
}

TEST_F(TextScreenTest, GotoOffTheScreenIsIgnoredAndClrScrHomes) {
  textscr::GotoXY(10, 5);
  for (auto [col, row] : {std::pair{0, 5}, {81, 5}, {10, 0}, {10, 26}}) textscr::GotoXY(col, row);
  EXPECT_EQ(textscr::CursorColumn(), 10);
  EXPECT_EQ(textscr::CursorRow(), 5);
  textscr::WriteLn("gone");
  textscr::TextColor(14);
  textscr::ClrScr();
  EXPECT_EQ(Trimmed(5), "");
  // Cleared cells take the current colour, here 14, even where nothing was written since.
  EXPECT_EQ(textscr::Cells()[4 * 80 + 9].attr, 0x0E);
  EXPECT_EQ(textscr::CursorColumn(), 1);
  EXPECT_EQ(textscr::CursorRow(), 1);
}

TEST_F(TextScreenTest, EnteringTextModeBlanksTheScreenButKeepsTheColour) {
  textscr::TextColor(15);
  textscr::WriteLn("left over");
  textscr::SetActive(true);
  EXPECT_TRUE(textscr::Active());
  EXPECT_EQ(Trimmed(1), "");
  // Unlike ClrScr, entering text mode blanks with the default attribute, while the colour for
  // later writing stays 15.
  EXPECT_EQ(textscr::Cells()[0].attr, textscr::kDefaultAttr);
  EXPECT_EQ(textscr::TextAttr() & 0x0F, 15);
}

TEST_F(TextScreenTest, CellsFillTheWholeFrameInEightByFourteen) {
  constexpr int kW = 640;
  // Prefilled with 9, a colour not expected anywhere, so a pixel left unwritten fails the
  // comparison.
  std::vector<uint8_t> frame(kW * 350, 9);
  textscr::TextColor(15);
  textscr::WriteLn("\xDB");  // the full block lights its whole cell
  textscr::GotoXY(80, 23);
  textscr::TextColor(12);
  textscr::WriteLn("\xDB");
  textscr::RenderInto(frame.data());
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < kW; ++x) {
      bool first = x < 8 && y < 14;
      // Column 80 starts at x 79 * 8 = 632, and row 23 covers y 308 to 321.
      bool last = x >= 632 && y >= 22 * 14 && y < 23 * 14;
      ASSERT_EQ(frame[y * kW + x], first ? 15 : (last ? 12 : 0)) << x << "," << y;
    }
  }
}

}  // namespace
