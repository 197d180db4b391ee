#include "draw/board.h"

#include "draw/bevel.h"
#include "draw/colors.h"
#include "draw/graphics_startup.h"
#include "draw/peg_symbols.h"
#include "game/state.h"
#include "input/pointer.h"
#include "input/screen_places.h"
#include "input/sound_cues.h"
#include "platform/graphics/graph.h"

void PegPosition(int16_t ox, int16_t oy, int16_t row, int16_t hole, int16_t& x, int16_t& y) {
  const ScreenPoint centre = HoleCentre({ox, oy}, row, hole, HoleCount, HoleSpacing);
  x = centre.x;
  y = centre.y;
}

// Every peg put on the screen clicks, the palette's included.
void DrawPeg(int16_t x, int16_t y, int16_t peg) {
  SoundClick(620, 10);
  gfx::PutImage(x - PegRadiusX, y - PegRadiusY, PegImages[peg], gfx::CopyPut);
  NotePegSymbol(x, y, peg);
}

// A hidden-code peg sits a little below its row's hole centre.
void DrawPegAt(int16_t ox, int16_t oy, int16_t row, int16_t hole, int16_t peg) {
  int16_t x, y;
  PegPosition(ox, oy, row, hole, x, y);
  if (row == HiddenCodeRow) y = static_cast<int16_t>(y + kHiddenCodePegDrop);
  DrawPeg(x, y, peg);
}

void DrawBoardFrame(int16_t ox, int16_t oy) {
  int saved_color = gfx::GetColor();
  DrawBevelBox(ox, oy, static_cast<int16_t>(ox + 194), static_cast<int16_t>(oy + 285), 3, ColorBlack,
               ColorBlack, ColorLightGrey, true);
  gfx::SetLineStyle(gfx::DottedLn, 0, gfx::NormWidth);
  gfx::SetColor(ColorWhite);
  for (int i = 1; i <= 10; ++i) gfx::Line(ox + 5, oy + 4 + kRowPitch * i, ox + 189, oy + 4 + kRowPitch * i);
  gfx::Line(ox + 154, oy + 3, ox + 154, oy + 255);
  gfx::SetLineStyle(gfx::SolidLn, 0, gfx::NormWidth);
  gfx::SetColor(saved_color);
}

// Blue 5 x 5 squares with the centre pixel left in the background; in the
// hidden-code row the mark is a little lower.
void DrawHoleMarks(int16_t ox, int16_t oy) {
  int saved_color = gfx::GetColor();
  gfx::SetColor(ColorBlue);
  for (int16_t row = 1; row <= HiddenCodeRow; ++row) {
    for (int16_t hole = 1; hole <= HoleCount; ++hole) {
      int16_t x, y;
      PegPosition(ox, oy, row, hole, x, y);
      if (row == HiddenCodeRow) y = static_cast<int16_t>(y + kHiddenCodeMarkDrop);
      gfx::Rectangle(x - 2, y - 2, x + 2, y + 2);
      gfx::Rectangle(x - 1, y - 1, x + 1, y + 1);
    }
  }
  gfx::SetColor(saved_color);
}

// Blacks fill the top line from the left and go on to the bottom line; whites
// follow; the rest are grey, painting over whatever was there.
void DrawScore(int16_t ox, int16_t oy, int16_t row, int16_t score) {
  HidePointer();
  int blacks = score / 10;
  int whites = score % 10;
  struct Place {
    int16_t dx, dy;
  };
  constexpr Place kSquares[5] = {{159, 10}, {169, 10}, {179, 10}, {164, 20}, {174, 20}};
  for (int square = 0; square < 5; ++square) {
    int16_t color = ColorLightGrey;
    if (square < blacks) {
      color = ColorBlack;
    } else if (square < blacks + whites) {
      color = ColorWhite;
    }
    DrawScoreSquare(static_cast<int16_t>(ox + kSquares[square].dx),
                    static_cast<int16_t>(oy + kSquares[square].dy + kRowPitch * (row - 1)), color);
  }
  ShowPointer();
}

// Two thick lines cover x..x+5, y..y+5: a solid 6 x 6 block.
void DrawScoreSquare(int16_t x, int16_t y, int16_t color) {
  int saved_color = gfx::GetColor();
  gfx::SetLineStyle(gfx::SolidLn, 0, gfx::ThickWidth);
  gfx::SetColor(color);
  gfx::Line(x, y + 1, x + 5, y + 1);
  gfx::Line(x, y + 4, x + 5, y + 4);
  gfx::SetLineStyle(gfx::SolidLn, 0, gfx::NormWidth);
  gfx::SetColor(saved_color);
}

// Drawn in exclusive-or, so the same call again takes the marker away.
void HighlightRow(int16_t row) {
  HidePointer();
  int16_t x, c;
  PegPosition(PlayerBoardOrigin.x, PlayerBoardOrigin.y, row, 1, x, c);
  gfx::SetColor(ColorYellow);
  gfx::SetWriteMode(gfx::XORPut);
  gfx::SetLineStyle(gfx::DashedLn, 0, gfx::NormWidth);
  int w = HoleCount * HoleSpacing + (HoleCount == 4 ? 14 : 1);
  gfx::MoveTo(PlayerBoardOrigin.x + 5, c - 11);
  gfx::LineRel(w, 0);
  gfx::LineRel(0, 21);
  gfx::LineRel(-w, 0);
  gfx::LineRel(0, -21);
  gfx::SetWriteMode(gfx::CopyPut);
  gfx::SetLineStyle(gfx::SolidLn, 0, gfx::NormWidth);
  gfx::SetColor(ColorWhite);  // left so, not restored
  ShowPointer();
}
