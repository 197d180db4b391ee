// One row of the player's guessing, and the buttons that are live during a
// game.
#pragma once

// Returns after an accepted guess, or once GameOver or QuitRequested is set.
void PlayerTurn();
