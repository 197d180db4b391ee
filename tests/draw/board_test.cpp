/*
 * Draws the player's board, bevelled boxes and buttons, then reads pixels back to pin exact places
 * and colours. Board tests work from the origin (122, 33): a hole's centre lies 25 pixels lower
 * for each further row and HoleSpacing further right for each further hole. HoleCount and
 * HoleSpacing are globals that have to change together before positions are asked for. Where a
 * whole page is compared, a copy is taken before the drawing call and set against the page after
 * it.
 */
#include "draw/board.h"

#include "draw/bevel.h"
#include "tests/support/game_fixture.h"
#include "tests/support/tones.h"

namespace {

class BoardTest : public GameFixture {
 protected:
  // Mouse mode: the driver draws its cursor over the frame, never into the
  // page, so pages compare cleanly.
  void SetUp() override {
    StartGame();
    // HighlightRow is given a row but no origin, so PlayerBoardOrigin has to hold the same place
    // as the literals the frame is drawn with.
    PlayerBoardOrigin = {122, 33};
    // The frame clears its inside, so the hole marks have to be drawn after it.
    DrawBoardFrame(122, 33);
    DrawHoleMarks(122, 33);
  }
};

// The colour inside each of the five squares of row r on the player's board,
// in the order squares 1..5.
std::vector<int> SquareColours(int16_t row) {
  // Offsets of each square's top-left corner; the 2 added below lands inside the 6 by 6 block.
  // Square 4 of row 3 is read at x = 122 + 164 + 2 = 288 and y = 33 + 20 + 50 + 2 = 105.
  const int dx[5] = {159, 169, 179, 164, 174};
  const int dy[5] = {10, 10, 10, 20, 20};
  std::vector<int> colours;
  for (int i = 0; i < 5; ++i)
    colours.push_back(gfx::GetPixel(122 + dx[i] + 2, 33 + dy[i] + 25 * (row - 1) + 2));
  return colours;
}

// The tens of a score are blacks (6), the units whites (15), and unused squares are 7. Every case
// redraws row 3, so 12 after 5 also checks that squares 4 and 5 turn back from white to grey.
TEST_F(BoardTest, ScoresFillBlacksThenWhitesThenGrey) {
  struct {
    int16_t score;
    std::vector<int> colours;
  } cases[] = {{0, {7, 7, 7, 7, 7}},
               {40, {6, 6, 6, 6, 7}},
               {23, {6, 6, 15, 15, 15}},
               {5, {15, 15, 15, 15, 15}},
               {12, {6, 15, 15, 7, 7}}};
  for (auto& c : cases) {
    DrawScore(122, 33, 3, c.score);
    EXPECT_EQ(SquareColours(3), c.colours) << "score " << c.score;
  }
}

TEST_F(BoardTest, AScoreSquareIsASolidSixBySixBlock) {
  DrawScoreSquare(300, 200, 15);
  for (int y = 198; y <= 207; ++y)
    for (int x = 298; x <= 307; ++x) {
      bool inside = x >= 300 && x <= 305 && y >= 200 && y <= 205;
      EXPECT_EQ(gfx::GetPixel(x, y) == 15, inside) << x << "," << y;
    }
}

TEST_F(BoardTest, HighlightingARowTwiceLeavesTheBoardAsItWas) {
  auto before = Page();
  gfx::SetColor(3);
  HighlightRow(4);
  // Without this check a HighlightRow that drew nothing would pass the final comparison too.
  EXPECT_NE(Page(), before);
  int16_t x, c;
  PegPosition(122, 33, 4, 1, x, c);
  EXPECT_EQ(gfx::GetPixel(122 + 5 + 3, c - 11), 14) << "yellow over the cleared inside";
  HighlightRow(4);
  EXPECT_EQ(Page(), before);
  EXPECT_EQ(gfx::GetColor(), 15);
}

TEST_F(BoardTest, TheRowMarkerIs146PixelsWideForBothHoleCounts) {
  for (int16_t holes : {int16_t{4}, int16_t{5}}) {
    HoleCount = holes;
    HoleSpacing = holes == 4 ? 33 : 29;
    auto before = Page();
    HighlightRow(1);
    // The right edge at ox + 5 + 146 is drawn; one pixel further is not.
    int changed_right = 0;
    auto after = Page();
    // The scan runs along the centre line of row 1 and keeps the last x that differs, which is the
    // marker's right edge.
    for (int x = 0; x < 640; ++x)
      if (after[(33 + 17) * 640 + x] != before[(33 + 17) * 640 + x]) changed_right = x;
    EXPECT_EQ(changed_right, 122 + 5 + 146) << holes << " holes";
    HighlightRow(1);
  }
}

TEST_F(BoardTest, HiddenCodePegsSitThreePixelsLowerAndTheirMarksTwo) {
  int16_t x, y;
  PegPosition(122, 33, 11, 1, x, y);
  EXPECT_EQ(x, 152);
  EXPECT_EQ(y, 33 + 267) << "the hole centre itself has no offset";
  // The marks are checked before DrawPegAt, because the peg's disc then covers these same pixels.
  EXPECT_EQ(gfx::GetPixel(x - 2, y + 2 - 2), 1) << "mark's corner 2 pixels lower";
  EXPECT_EQ(gfx::GetPixel(x, y + 2), 0) << "the mark's centre is left in the background";
  DrawPegAt(122, 33, 11, 1, 3);
  EXPECT_EQ(gfx::GetPixel(x, y + 3 - 9), 15) << "the peg's rim at the top";
  EXPECT_EQ(gfx::GetPixel(x, y + 3), PegColorTable[3]);
  EXPECT_EQ(gfx::GetPixel(x, y + 3 + 9), 15);
}

TEST_F(BoardTest, HoleCentresForBothHoleCounts) {
  int16_t x, y;
  PegPosition(122, 33, 1, 1, x, y);
  EXPECT_EQ(x, 152);
  EXPECT_EQ(y, 50);
  PegPosition(122, 33, 10, 4, x, y);
  EXPECT_EQ(x, 251);
  EXPECT_EQ(y, 275);
  HoleCount = 5;
  HoleSpacing = 29;
  const int16_t want[5] = {21, 50, 79, 108, 137};
  for (int16_t hole = 1; hole <= 5; ++hole) {
    PegPosition(0, 0, 1, hole, x, y);
    EXPECT_EQ(x, want[hole - 1]);
  }
  // The rightmost peg's picture ends 5 pixels left of the score-column divider.
  EXPECT_EQ(154 - (137 + PegRadiusX), 5);
}

TEST_F(BoardTest, EveryPegClicksAndIsCentredOnItsHole) {
  size_t before = SoundedTones().size();
  DrawPegAt(122, 33, 2, 3, 4);
  auto tones = SoundedTones();
  ASSERT_EQ(tones.size(), before + 1);
  EXPECT_EQ(tones.back().freq_hz, 620);
  EXPECT_EQ(tones.back().length_ms, 10);
  int16_t x, y;
  PegPosition(122, 33, 2, 3, x, y);
  EXPECT_EQ(gfx::GetPixel(x, y), PegColorTable[4]);
  EXPECT_EQ(gfx::GetPixel(x - 12, y), 15);
  EXPECT_EQ(gfx::GetPixel(x + 12, y), 15);
}

TEST_F(BoardTest, TheFrameHasABlackRimDottedSeparatorsAndTheDivider) {
  EXPECT_EQ(gfx::GetPixel(122, 33), 6);
  EXPECT_EQ(gfx::GetPixel(122 + 194, 33 + 285), 6);
  EXPECT_EQ(gfx::GetPixel(124, 100), 6);
  EXPECT_EQ(gfx::GetPixel(125, 100), 0) << "the inside is cleared";
  int white = 0;
  // This line lies between the centres of rows 1 and 2, at y 50 and 75. The scan covers 185
  // pixels, so a solid line would count 185.
  for (int x = 127; x <= 311; ++x) white += gfx::GetPixel(x, 33 + 29) == 15;
  EXPECT_GT(white, 60);
  EXPECT_LT(white, 130) << "dotted, not solid";
}

class BevelTest : public GameFixture {
 protected:
  void SetUp() override { StartGame({"k"}); }
};

TEST_F(BevelTest, RaisedAndSunkenBoxesSwapTheirRimColours) {
  DrawBevelBox(200, 100, 260, 140, 3, 8, 6, 7, true);
  EXPECT_EQ(gfx::GetPixel(200, 120), 8);
  EXPECT_EQ(gfx::GetPixel(230, 100), 8);
  EXPECT_EQ(gfx::GetPixel(260, 120), 6);
  EXPECT_EQ(gfx::GetPixel(260, 100), 8) << "top-right corner in the first colour";
  EXPECT_EQ(gfx::GetPixel(200, 140), 8) << "bottom-left corner in the first colour";
  EXPECT_EQ(gfx::GetPixel(260, 140), 6) << "only the bottom-right in the second";
  DrawBevelBox(200, 100, 260, 140, 3, 8, 6, 4, false);
  EXPECT_EQ(gfx::GetPixel(200, 120), 6);
  EXPECT_EQ(gfx::GetPixel(260, 120), 8);
  EXPECT_EQ(gfx::GetPixel(230, 120), 4) << "filled";
  EXPECT_EQ(gfx::GetPixel(203, 103), 4);
}

TEST_F(BevelTest, ButtonsKeepTheColourAndColourTheirLabels) {
  gfx::SetColor(3);
  DrawButton(200, 100, 114, 25, true, "O K");
  DrawButton(200, 150, 114, 25, false, "O K");
  DrawButton(200, 200, 114, 25, true, "Help");
  EXPECT_EQ(gfx::GetColor(), 3);
  auto count = [](int y1, int colour) {
    int n = 0;
    // Counts only the button's face, clear of its rim, so a hit can come only from the label.
    for (int y = y1 + 4; y < y1 + 22; ++y)
      for (int x = 204; x < 311; ++x) n += gfx::GetPixel(x, y) == colour;
    return n;
  };
  EXPECT_GT(count(100, 14), 0) << "raised O K is yellow";
  EXPECT_GT(count(150, 15), 0) << "pressed is white";
  EXPECT_EQ(count(150, 14), 0);
  EXPECT_GT(count(200, 6), 0) << "other raised labels are black";
}

}  // namespace
