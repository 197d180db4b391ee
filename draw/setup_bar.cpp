/*
 * Draws the captions and buttons of the setup bar from the Raised flags, 0 meaning pressed; it
 * must be called again after a flag changes.
 */
#include "draw/setup_bar.h"

#include "draw/bevel.h"
#include "game/state.h"
#include "platform/graphics/graph.h"

void DrawSetupBar() {
  int saved_color = gfx::GetColor();
  gfx::SetColor(15);
  gfx::SetTextStyle(gfx::DefaultFont, gfx::HorizDir, 1);
  gfx::OutTextXY(34, 339, "Holes:");
  gfx::OutTextXY(225, 339, "Colors:");
  gfx::OutTextXY(505, 339, "Mode:");
  // This button ends at 65 + 30 = 95, leaving column 96 free before the next.
  DrawButton(65, 326, 30, 21, Raised4 != 0, "4");
  DrawButton(97, 326, 30, 21, Raised5 != 0, "5");
  DrawButton(266, 326, 30, 21, Raised6 != 0, "6");
  DrawButton(299, 326, 30, 21, Raised7 != 0, "7");
  DrawButton(332, 326, 30, 21, Raised8 != 0, "8");
  DrawButton(531, 326, 50, 21, RaisedSolo != 0, "Solo");
  DrawButton(584, 326, 50, 21, RaisedDuel != 0, "Duel");
  gfx::SetColor(saved_color);
}
