/*
 * Puts the farewell text and an exit prompt on the 80 x 25 text screen, then blocks until a click
 * or a key arrives and wipes the screen. It draws with textscr calls alone, so it belongs after
 * graphics mode has been closed.
 */
#include "screens/closing_screen.h"

#include <string>

#include "input/mouse.h"
#include "input/pointer.h"
#include "platform/clock/clock.h"
#include "platform/graphics/text_screen.h"

namespace {

// Rows 3 to 17, each written from column 1: the leading blanks indent them.
constexpr const char* kClosingRows[] = {
    "                      Thank you for playing Codeferret!",
    "",
    "                   Codeferret, version 2.1A: a colour code-breaking game",
    "",
    "                 Free software under the MIT licence: you may copy it,",
    "                 change it and give it away; the LICENSE file that comes",
    "                 with it says so in full.",
    "",
    "                          Made by the Codeferret team.",
    "",
    "",
    "                            The help file CODEFERR.HLP tells",
    "                            how to play: Help on the main",
    "                            screen shows it, Esc goes back.",
    "                            Come back soon!",
};

}  // namespace

void ClosingScreen() {
  textscr::TextColor(15);
  textscr::GotoXY(1, 3);
  for (const char* row : kClosingRows) textscr::WriteLn(row);
  // The fifteen rows above end on row 17, so rows 18 to 22 stay blank above the prompt.
  textscr::GotoXY(1, 23);
  textscr::WriteLn(std::string(28, ' ') + "\"Click\" to exit");
  // Drops a click noted earlier, which would otherwise end the wait at once.
  ClickFlag = 0;
  plat::WaitUntil([] { return ClickOrKeyPending(); });
  textscr::ClrScr();
  textscr::TextColor(15);
}
