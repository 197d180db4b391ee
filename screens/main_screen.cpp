/*
 * Paints the fixed parts of the working screen from the back forwards: grey ground, white dividing
 * lines, title, then palette, buttons, tallies and setup bar on top. The order matters, because
 * the opening fill covers the whole screen.
 */
#include "screens/main_screen.h"

#include "draw/bevel.h"
#include "draw/colors.h"
#include "draw/graphics_startup.h"
#include "draw/palette_panel.h"
#include "draw/setup_bar.h"
#include "draw/tallies.h"
#include "game/state.h"
#include "input/screen_places.h"
#include "platform/graphics/graph.h"

void DrawMainScreen() {
  gfx::SetBkColor(ColorLightGrey);  // colour 0, and all that is cleared, shows light grey from here on
  gfx::SetFillStyle(gfx::SolidFill, ColorLightGrey);
  gfx::Bar(0, 0, ScreenMaxX, ScreenMaxY);

  gfx::SetColor(ColorWhite);
  gfx::Rectangle(0, 0, ScreenMaxX, ScreenMaxY);
  // The lines at y 18 and 325 cut off a strip at the top and bottom; those at x 117 and 521 split
  // the rest into three columns.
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

  DrawButton(OutlineOf(kOkButton), true, "O K");
  DrawButton(OutlineOf(kRandomButton), true, "Random");
  DrawButton(OutlineOf(kScoreButton), true, "Score");
  DrawButton(OutlineOf(kHelpButton), true, "Help");
  DrawButton(OutlineOf(kSetupButton), true, "Setup");

  // The box comes before its two lines, since its fill would cover them. They run from x 528 to
  // 632, 5 pixels short of each side, and part it into three bands.
  DrawBevelBox(523, 19, 637, 79, 3, ColorBlack, ColorBlack, ColorLightGrey, true);
  gfx::SetColor(ColorBlack);
  gfx::SetLineStyle(gfx::SolidLn, 0, gfx::ThickWidth);
  gfx::Line(528, 40, 632, 40);
  gfx::Line(528, 56, 632, 56);

  DrawButton(OutlineOf(kStartButton), true, "START Game");
  DrawButton(OutlineOf(kStopButton), true, "STOP Game");
  DrawButton(OutlineOf(kExitButton), true, "EXIT to DOS");

  DrawTallies();
  DrawSetupBar();
}
