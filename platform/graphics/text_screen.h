// The 80 x 25 text screen that is shown once graphics mode is closed.
#pragma once

#include <cstdint>
#include <string>

namespace textscr {

constexpr int kColumns = 80;
constexpr int kRows = 25;
// Each cell is 8 x 14 pixels, as in the EGA's 80 x 25 colour text mode.
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 14;
constexpr uint8_t kDefaultAttr = 0x07;  // light grey on black

void TextColor(int color);         // 0..15, plus 128 for blinking
void GotoXY(int column, int row);  // both counted from 1; off-screen is ignored
void WriteLn(const std::string& text);
void ClrScr();

// For the backends and tests.
struct Cell {
  uint8_t ch;
  uint8_t attr;  // low nibble foreground, bits 4-6 background, bit 7 blink
};
const Cell* Cells();           // kColumns * kRows, row 1 first
std::string RowText(int row);  // row 1..25, trailing blanks kept
uint8_t TextAttr();
int CursorColumn();
int CursorRow();
bool Active();                // true once graphics mode has been closed
void SetActive(bool active);  // becoming active is a mode change: a blank screen
void Reset();
// Draws the text screen into a 640 x 350 frame of colour indices.
void RenderInto(uint8_t* frame);

}  // namespace textscr
