// The screens that greet the player: the title with its scattered pegs, and
// the welcome text over the freshly drawn main screen.
#pragma once

#include <cstdint>

// Up to 199 pegs pop up with a tick each, cut short by a key or a click; then
// the title and the prompt in two boxes, until a key or a click. Leaves
// page 0 cleared.
void TitleScreen();

// The welcome text's two forms, by the game's own numbers.
enum WelcomeForm : int16_t {
  WelcomeForMouse = 1,
  WelcomeForKeyboard = 2,
};

// Waits for a click and leaves the text for the caller to clear.
void WelcomeScreen(WelcomeForm form);
