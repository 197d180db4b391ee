// Marks on the pegs, for players who tell the colours apart poorly: the game
// says where each peg went and the mark of its colour; the picture a player
// sees carries the marks while they are shown. They sit on top of the page,
// never in it, so the game's own pixels stay as drawn, and turning them on
// or off shows at once.
#pragma once

#include <cstdint>

namespace plat {

constexpr int kPegMarkWidth = 7;
constexpr int kPegMarkHeight = 5;  // 5 lines look square on the 4:3 monitor

struct PegMark {
  int16_t left, top;             // the mark's top-left screen pixel
  uint8_t rows[kPegMarkHeight];  // bit 6 is the leftmost pixel
  uint8_t ink;                   // colour index of the mark
  uint8_t body;                  // colour index of the peg under it
};

// A peg was put on the screen; a mark noted earlier at the same place is
// replaced. The mark shows only while every pixel under its box is still the
// peg's colour: a peg drawn over, wiped or under a message box shows none.
void NotePegMark(const PegMark& mark);
void ForgetPegMarks();  // a new run: no pegs on the screen

void SetPegMarksShown(bool shown);
bool PegMarksShown();

// Goes up whenever the marks that may show change (noted, forgotten, shown
// or hidden), so that a picture composed with them is composed again.
uint64_t PegMarksChanges();

// Draws the shown marks into a 640 x 350 frame of the visual page.
void DrawPegMarksInto(uint8_t* indices);

}  // namespace plat
