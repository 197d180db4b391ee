// Board geometry: holes, pegs, score squares and the row marker, all placed
// from a board's origin.
#pragma once

#include <cstdint>

void PegPosition(int16_t ox, int16_t oy, int16_t row, int16_t hole, int16_t& x, int16_t& y);
void DrawPeg(int16_t x, int16_t y, int16_t peg);
void DrawPegAt(int16_t ox, int16_t oy, int16_t row, int16_t hole, int16_t peg);
void DrawBoardFrame(int16_t ox, int16_t oy);
void DrawHoleMarks(int16_t ox, int16_t oy);
void DrawScore(int16_t ox, int16_t oy, int16_t row, int16_t score);
void DrawScoreSquare(int16_t x, int16_t y, int16_t color);
void HighlightRow(int16_t row);
