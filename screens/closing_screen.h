// The thank-you screen on the text screen, after graphics mode is closed.
#pragma once

// Writes the thanks and the maker's notice, waits for a key or a click and
// clears the screen.
void ClosingScreen();
