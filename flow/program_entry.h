// The program's entry, the between-games loop and the turn loop.
#pragma once

// The game's own entry, which each backend's main hands to the platform
// (plat::SetProgramEntry); it ends by returning or through rtl::Halt.
void ProgramMain();

// Waits for clicks until a game is started or the player leaves.
void OptionsLoop();

// Ends the running game because its ten rows are used up.
void OutOfTurns();
