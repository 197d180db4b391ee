// The computer's row in Duel: a random first guess, then random picks from
// the codes that agree with every score so far.
#pragma once

// Returns at once in Solo, or once the computer has found the player's code.
void ComputerTurn();

// Lets the candidate search hide the pointer while it runs and draw its
// progress squares into the wait notice.
void ConnectSearchProgress();
