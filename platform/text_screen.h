// The 80 x 25 text screen that is shown once graphics mode is closed.
#pragma once

#include <cstdint>
#include <string>

namespace textscr {

constexpr int kColumns = 80;
constexpr int kRows = 25;

void TextColor(int color);
void GotoXY(int column, int row);  // both counted from 1
void WriteLn(const std::string& text);
void ClrScr();

// For the backends and tests.
struct Cell {
  uint8_t ch;
  uint8_t attr;  // low nibble foreground, high nibble background
};
const Cell* Cells();            // kColumns * kRows, row 1 first
std::string RowText(int row);   // row 1..25, trailing blanks kept
int CursorColumn();
int CursorRow();
bool Active();                  // true once graphics mode has been closed
void SetActive(bool active);
void Reset();
// Draws the text screen into a 640 x 350 frame of colour indices.
void RenderInto(uint8_t* frame);

}  // namespace textscr
