// A friend's challenge (--challenge, ?challenge=): the run begins with the
// challenge's holes and colours in Solo, and the first Solo game started
// with those settings hides the friend's code in place of a random one.
// Without a challenge nothing here changes the game.
#pragma once

#include <cstdint>

// 1 while the run has a challenge that no game has used yet.
extern uint8_t ChallengeWaiting;

// At the start of a run, before the main screen is drawn.
void TakeChallengeSettings();

// When a game begins, after its random code is drawn: the challenge's code
// in its place, when this game is the challenge's; true then.
bool HideChallengeCode();
