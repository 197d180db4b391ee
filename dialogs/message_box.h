// Every message and dialog of the game goes through ShowMessage, by kind:
//  1 the Setup dialog            8 the player has won
//  2 options locked in a game    9 the computer has won: keep on trying?
//  3 a guess with an empty hole  10 the game is stopped
//  4 the score explained         11 out of rows, nobody has won
//  5 no score to explain yet     12 out of rows after the computer's win
//  6 hide a code (Duel)          13 found, but after the computer
//  7 the hidden code refused
#pragma once

#include <cstdint>

#include "dialogs/message_catalogue.h"
#include "dialogs/message_frame.h"

// Draws, waits or runs the kind's dialog, then gives the pointer the whole
// screen again and clears the area the box used. Any other kind draws and
// waits for nothing but still runs that tail.
void ShowMessage(int16_t kind);

// The "One Moment Please !" notice while the computer searches: up puts it up,
// any other value takes it down. Never waits.
enum WaitNoticeState : int16_t { WaitNoticeUp = 1, WaitNoticeDown = 2 };
void ShowWaitNotice(int16_t state);
