/*
 * Draws the palette and moves the frame that marks the chosen entry. Colours are entries 1 to
 * ColorCount and No Peg is the entry after them; ChoosePaletteEntryUnderPointer turns a click into
 * an entry, reframes it and stores it in PaletteChoice. DrawPalette draws no frame, so a choice
 * has to be marked again after it.
 */
#include "draw/palette_panel.h"

#include <string>

#include "draw/bevel.h"
#include "draw/board.h"
#include "game/state.h"
#include "input/pointer.h"
#include "input/regions.h"
#include "input/screen_places.h"
#include "platform/graphics/graph.h"
#include "platform/run/announce.h"

namespace {

// Entries 1..9 on a 3 x 3 grid, filled row by row.
int16_t EntryColumn(int entry) { return static_cast<int16_t>((entry - 1) % 3); }
// Entry 7 gives (7 - 1) / 3 = 2, the third row, and column 0.
int16_t EntryRow(int entry) { return static_cast<int16_t>((entry - 1) / 3); }
int16_t EntryCentreX(int entry) { return PaletteEntryCentre(entry).x; }
int16_t EntryCentreY(int entry) { return PaletteEntryCentre(entry).y; }

}  // namespace

void DrawPalette(int16_t count) {
  gfx::SetColor(15);
  DrawBevelBox(2, 19, 116, 132, 3, 6, 6, 7, true);  // clears what a larger palette left
  gfx::SetTextStyle(gfx::DefaultFont, gfx::HorizDir, 1);
  gfx::OutTextXY(59, 31, "Available");
  gfx::OutTextXY(59, 42, "colors");
  gfx::SetColor(6);
  gfx::SetLineStyle(gfx::SolidLn, 0, gfx::ThickWidth);
  gfx::Line(7, 49, 112, 49);
  gfx::SetLineStyle(gfx::SolidLn, 0, gfx::NormWidth);
  for (int c = 1; c <= count; ++c) DrawPeg(EntryCentreX(c), EntryCentreY(c), static_cast<int16_t>(c));
  gfx::SetColor(15);
  // MarkPaletteChoice finds this cell from ColorCount, so the two agree only when count equals it.
  int no_peg = count + 1;
  gfx::OutTextXY(EntryCentreX(no_peg), EntryCentreY(no_peg) - 3, "No");
  gfx::OutTextXY(EntryCentreX(no_peg), EntryCentreY(no_peg) + 5, "Peg");
}

// Choice 9 is the No Peg value, which sits right after the last colour.
void MarkPaletteChoice(uint8_t choice, bool mark) {
  // 0 means that nothing is chosen yet, so there is no frame to draw or remove.
  if (choice == 0) return;
  int saved_color = gfx::GetColor();
  HidePointer();
  int entry = choice == NoPeg ? ColorCount + 1 : choice;
  int16_t col = EntryColumn(entry), row = EntryRow(entry);
  if (mark) {
    gfx::SetLineStyle(gfx::DottedLn, 0, gfx::NormWidth);
    gfx::SetColor(10);
  } else {
    // Removing a frame paints it over in the panel's own grey, and relies on the solid line style
    // being current to cover the gaps between dots.
    gfx::SetColor(7);
  }
  // The mark spans the entry's step across and one pixel more down.
  const int x = kPaletteArea.x1 + kPaletteStepX * col, y = kPaletteArea.y1 + 4 + kPaletteStepY * row;
  gfx::Rectangle(x, y, x + kPaletteStepX, y + kPaletteStepY + 1);
  gfx::SetLineStyle(gfx::SolidLn, 0, gfx::NormWidth);
  ShowPointer();
  gfx::SetColor(saved_color);
}

void ChoosePaletteEntryUnderPointer() {
  int e = PaletteEntryUnderPointer();
  // With 6 colours, cells 8 and 9 are empty.
  if (e > ColorCount + 1) return;
  // The old frame goes first: neighbours share an edge, so removing it later would cut into the
  // new one.
  MarkPaletteChoice(static_cast<uint8_t>(PaletteChoice), false);
  MarkPaletteChoice(static_cast<uint8_t>(e), true);
  // The entry number is kept, not NoPeg: with 6 colours, No Peg is stored as 7.
  PaletteChoice = static_cast<int16_t>(e);
  if (plat::IsListened()) plat::Tell(plat::Told::PaletteChosen, std::to_string(e > ColorCount ? NoPeg : e));
}
