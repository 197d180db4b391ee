// Duel: the player hides a code of their own in row 11 of the computer's
// board, with the palette, the holes, Random and O K.
#pragma once

// MessageHideACode: the instructions, long in the first three Duel games of a
// run, then the entry.
void ShowHiddenCodeInstructions();

// MessageCodeRefused: the code has an empty hole, or No Peg was put into it.
void ShowCodeRefusal();

// Returns with every hole of PlayerCode holding a colour, or with
// QuitRequested set by EXIT to DOS.
void EnterHiddenCode();
