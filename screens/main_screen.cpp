#include "screens/main_screen.h"

#include "draw/bevel.h"
#include "draw/graphics_startup.h"
#include "draw/palette_panel.h"
#include "draw/setup_bar.h"
#include "draw/tallies.h"
#include "game/state.h"
#include "platform/graphics/graph.h"

void DrawMainScreen() {
  gfx::SetBkColor(7);  // colour 0, and all that is cleared, shows light grey from here on
  gfx::SetFillStyle(gfx::SolidFill, 7);
  gfx::Bar(0, 0, ScreenMaxX, ScreenMaxY);

  gfx::SetColor(15);
  gfx::Rectangle(0, 0, ScreenMaxX, ScreenMaxY);
  gfx::Line(0, 325, ScreenMaxX, 325);
  gfx::Line(0, 18, ScreenMaxX, 18);
  gfx::Line(117, 325, 117, 18);
  gfx::Line(521, 325, 521, 18);

  // Texts are placed by their centre for the rest of the run.
  gfx::SetTextJustify(gfx::CenterText, gfx::CenterText);
  gfx::SetTextStyle(gfx::GothicFont, gfx::HorizDir, 1);
  gfx::OutTextXY(ScreenMaxX / 2, 7, "C o d e f e r r e t !");
  gfx::SetTextStyle(gfx::DefaultFont, gfx::HorizDir, 1);
  gfx::OutTextXY(50, 9, "Version 2.1A");

  DrawPalette(ColorCount);

  DrawButton(2, 135, 114, 80, true, "O K");
  DrawButton(2, 217, 114, 25, true, "Random");
  DrawButton(2, 244, 114, 25, true, "Score");
  DrawButton(2, 271, 114, 25, true, "Help");
  DrawButton(2, 298, 114, 25, true, "Setup");

  DrawBevelBox(523, 19, 637, 79, 3, 6, 6, 7, true);
  gfx::SetColor(6);
  gfx::SetLineStyle(gfx::SolidLn, 0, gfx::ThickWidth);
  gfx::Line(528, 40, 632, 40);
  gfx::Line(528, 56, 632, 56);

  DrawButton(523, 95, 114, 25, true, "START Game");
  DrawButton(523, 124, 114, 25, true, "STOP Game");
  DrawButton(523, 153, 114, 25, true, "EXIT to DOS");

  DrawTallies();
  DrawSetupBar();
}
