#include "platform/graphics/text_screen.h"

#include <algorithm>

#include "platform/clock/clock.h"
#include "platform/graphics/fonts.h"
#include "platform/graphics/graph.h"

namespace textscr {
namespace {

Cell g_cells[kRows * kColumns];
uint8_t g_attr = kDefaultAttr;
int g_column = 1, g_row = 1;
bool g_active = false;

void BlankRows(int first_row, int last_row, uint8_t attr) {
  for (int i = (first_row - 1) * kColumns; i < last_row * kColumns; ++i) g_cells[i] = Cell{' ', attr};
}

// A line feed on the bottom row scrolls the screen up; the new bottom row is
// blank in the colours being written, as the BIOS scroll leaves it.
void LineFeed() {
  if (g_row < kRows) {
    ++g_row;
    return;
  }
  std::copy(g_cells + kColumns, g_cells + kRows * kColumns, g_cells);
  BlankRows(kRows, kRows, g_attr);
}

void PutChar(uint8_t c) {
  switch (c) {
    case 7:  // the bell makes no mark
      return;
    case 8:
      if (g_column > 1) --g_column;
      return;
    case 10:
      LineFeed();
      return;
    case 13:
      g_column = 1;
      return;
    default:
      break;
  }
  g_cells[(g_row - 1) * kColumns + (g_column - 1)] = Cell{c, g_attr};
  // Writing in the last column wraps at once, so 80 characters and a line
  // end leave an empty row behind them.
  if (++g_column > kColumns) {
    g_column = 1;
    LineFeed();
  }
}

// The 8-row glyphs are stretched to the 14-row cell: cell row r shows glyph
// row r * 8 / 14, which doubles six of the eight rows.
constexpr int GlyphRowOf(int cell_row) { return cell_row * 8 / kCellHeight; }

}  // namespace

void TextColor(int color) { g_attr = static_cast<uint8_t>((g_attr & 0x70) | (color & 0x8F)); }

void GotoXY(int column, int row) {
  if (column < 1 || column > kColumns || row < 1 || row > kRows) return;
  g_column = column;
  g_row = row;
  plat::MarkScreenChanged();
}

void WriteLn(const std::string& text) {
  for (char c : text) PutChar(static_cast<uint8_t>(c));
  PutChar(13);
  PutChar(10);
  plat::MarkScreenChanged();
}

void ClrScr() {
  BlankRows(1, kRows, g_attr);
  g_column = 1;
  g_row = 1;
  plat::MarkScreenChanged();
}

const Cell* Cells() { return g_cells; }

std::string RowText(int row) {
  if (row < 1 || row > kRows) return "";
  std::string text(kColumns, ' ');
  for (int col = 0; col < kColumns; ++col)
    text[col] = static_cast<char>(g_cells[(row - 1) * kColumns + col].ch);
  return text;
}

uint8_t TextAttr() { return g_attr; }
int CursorColumn() { return g_column; }
int CursorRow() { return g_row; }
bool Active() { return g_active; }

void SetActive(bool active) {
  if (active && !g_active) {
    // Entering text mode clears the screen and homes the cursor; the colour
    // being written is the program's and stays.
    BlankRows(1, kRows, kDefaultAttr);
    g_column = 1;
    g_row = 1;
  }
  g_active = active;
  plat::MarkScreenChanged();
}

void Reset() {
  BlankRows(1, kRows, kDefaultAttr);
  g_attr = kDefaultAttr;
  g_column = 1;
  g_row = 1;
  g_active = false;
  plat::MarkScreenChanged();
}

void RenderInto(uint8_t* frame) {
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kColumns; ++col) {
      const Cell& cell = g_cells[row * kColumns + col];
      const uint8_t* glyph = fonts::Glyph8x8(cell.ch);
      uint8_t fg = cell.attr & 0x0F;
      uint8_t bg = (cell.attr >> 4) & 0x07;  // bit 7 blinks, it is no colour
      for (int y = 0; y < kCellHeight; ++y) {
        uint8_t bits = glyph[GlyphRowOf(y)];
        uint8_t* out = frame + (row * kCellHeight + y) * gfx::kScreenWidth + col * kCellWidth;
        for (int x = 0; x < kCellWidth; ++x) out[x] = (bits & (0x80 >> x)) ? fg : bg;
      }
    }
  }
}

}  // namespace textscr
