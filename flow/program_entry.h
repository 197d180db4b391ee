// The program's entry, the between-games loop and the turn loop.
#pragma once

// Waits for clicks until a game is started or the player leaves.
void OptionsLoop();

// Ends the running game because its ten rows are used up.
void OutOfTurns();
