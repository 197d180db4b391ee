/*
 * Greets the player in two steps that share the click flag and the graphics state. The title
 * scatters pegs, draws two boxes over them and waits; the welcome writes one of two texts line by
 * line and waits for a click. Both also pass their words to plat::Tell, since the drawn text is
 * only pixels.
 */
#include "screens/title_screen.h"

#include <string>

#include "draw/bevel.h"
#include "draw/graphics_startup.h"
#include "draw/peg_symbols.h"
#include "input/mouse.h"
#include "input/pointer.h"
#include "input/sound_cues.h"
#include "platform/clock/clock.h"
#include "platform/devices/speaker.h"
#include "platform/graphics/graph.h"
#include "platform/run/announce.h"
#include "platform/run/runtime.h"

namespace {

// The maker's notice under the title.
const char* const kMakersNotice = "Free software from the Codeferret team";

constexpr const char* kMouseWelcome[] = {
    "W E L C O M E    T O    C o d e f e r r e t !",
    " ",
    "You make your choices by moving the Cursor",
    "Since you have a mouse, you can move the",
    "cursor by using the mouse.  Any references",
    "to \"click\"ing mean pressing and releasing a",
    "Mouse button (any one of them).",
    " ",
    "Click to get started, and good luck !",
};

// Lines are centred at 8 pixels a character, so 50 characters (400 pixels) is the most that fits
// between the main screen's lines at x 117 and 521.
constexpr const char* kKeyboardWelcome[] = {
    "W E L C O M E    T O    C o d e f e r r e t !",
    " ",
    "You make your choices by moving the Cursor",
    "around the screen.  Since you have no mouse,",
    "you can move the cursor by using the arrow",
    "keys, including the diagonal directions,",
    "e.g. Home sends the cursor in a northwest",
    "direction.  Holding the Shift key down while",
    "using arrow keys causes the cursor to move in ",
    "larger steps or increments.",
    "Any references to \"click\"ing means you",
    "should hit the ENTER key.",
    " ",
    "Click to get started, and good luck !",
};

// The text at the current position, then two text heights further down.
void WelcomeLine(const char* text) {
  // The x is set afresh for each line, and centring relies on the justification set earlier. With
  // the 8-pixel default font the step is 16, giving y 70, 86, 102 and so on.
  gfx::OutText(text);
  gfx::MoveTo(ScreenMaxX / 2, gfx::GetY() + 2 * gfx::TextHeight("My"));
}

}  // namespace

void TitleScreen() {
  int16_t i = 1;
  ClickFlag = 0;
  // The generator is not seeded yet, so the pegs fall in the same places on
  // every run.
  for (;;) {
    int x = rtl::Random(640);
    int y = rtl::Random(320);
    // Images run from 1 to 9: i = 1 takes 2, i = 8 takes 9 and i = 9 takes 1. OrPut merges a peg
    // with those beneath it instead of erasing them.
    gfx::PutImage(x, y, PegImages[(i % 9) + 1], gfx::OrPut);
    NotePegSymbol(x + PegRadiusX, y + PegRadiusY, static_cast<int16_t>((i % 9) + 1));
    // Each peg is on the screen before its tick starts, so that showing it
    // cannot stretch the 5 ms tick.
    plat::PresentNow();
    SoundClick(660, 5);
    speaker::Delay(50);
    ++i;
    // Tested after the increment, so the loop ends with 199 pegs, after about 11 seconds at 55 ms
    // each.
    if (i == 200 || ClickOrKeyPending()) break;
  }

  gfx::SetColor(15);
  gfx::SetFillStyle(gfx::InterleaveFill, 8);
  // The boxes keep the interleave pattern, in cyan.
  DrawBevelBox(150, 70, static_cast<int16_t>(ScreenMaxX - 150), 170, 6, 11, 3, 3, true);
  gfx::SetColor(8);
  gfx::Rectangle(149, 69, ScreenMaxX - 149, 171);
  gfx::SetTextStyle(gfx::GothicFont, gfx::HorizDir, 6);
  gfx::SetTextJustify(gfx::CenterText, gfx::CenterText);
  gfx::SetColor(14);
  gfx::OutTextXY(ScreenMaxX / 2, 105, "Codeferret!");
  gfx::SetTextStyle(gfx::DefaultFont, gfx::HorizDir, 1);
  gfx::OutTextXY(ScreenMaxX / 2, 155, kMakersNotice);

  DrawBevelBox(125, 305, static_cast<int16_t>(ScreenMaxX - 125), 335, 5, 11, 3, 3, true);
  gfx::SetColor(8);
  gfx::Rectangle(124, 304, ScreenMaxX - 124, 336);
  gfx::SetColor(14);
  const char* start_line = "Hit any key (or \"Click\" your Mouse) to start";
  gfx::OutTextXY(ScreenMaxX / 2, 321, start_line);
  plat::Tell(plat::Told::ScreenText, std::string("Codeferret!\n") + kMakersNotice + "\n" + start_line);

  // A click that cut the pegs short must not dismiss the title too.
  ClickFlag = 0;
  plat::WaitUntil([] { return ClickOrKeyPending(); });
  gfx::ClearDevice();
}

void WelcomeScreen(WelcomeForm form) {
  gfx::SetColor(15);
  gfx::SetTextStyle(gfx::DefaultFont, gfx::HorizDir, 1);
  gfx::MoveTo(ScreenMaxX / 2, 70);
  std::string told;
  auto show = [&told](const char* line) {
    WelcomeLine(line);
    told += std::string(line) + "\n";
  };
  // Any form other than WelcomeForMouse gets the keyboard text.
  if (form == WelcomeForMouse) {
    for (const char* line : kMouseWelcome) show(line);
  } else {
    for (const char* line : kKeyboardWelcome) show(line);
  }
  plat::Tell(plat::Told::ScreenText, told);
  WaitForClick();
}
