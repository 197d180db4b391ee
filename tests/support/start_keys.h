// The inputs that take a run from start-up to the main screen, and past the
// closing screen at the end.
#pragma once

#include <string>

// A key that cuts the title's scattering short after its first peg, a key
// that leaves the title, then the click (Enter with the keyboard) that
// dismisses the welcome text.
inline std::string PastTheWelcome(bool keyboard) {
  return keyboard ? "wait 1\nkey Enter\nkey Enter\nkey Enter\n"
                  : "wait 1\nkey Enter\nkey Enter\nclick 300 200\n";
}

// With the mouse a key does nothing until the closing screen, which it ends.
inline std::string PastTheClosingScreen(bool keyboard) { return keyboard ? "" : "key q\n"; }
