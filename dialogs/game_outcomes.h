// The messages that end a game (MessagePlayerWon, MessageGameStopped to MessageFoundAfterComputer) and the
// one that announces the computer's win with the question whether to keep on trying (MessageComputerWon):
// each reveals the computer's code where due, credits the tallies and wipes the boards once the player has
// clicked.
#pragma once

#include <cstdint>

void ShowOutcome(int16_t kind);

// The computer's code drawn into row 11 of the player's board, over the "?".
void RevealComputerCode();
