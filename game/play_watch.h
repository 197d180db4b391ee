// What a watcher hears of the player's games as they are played: a game
// starts, the player's row is scored, the hidden code is shown. Left empty,
// nothing is told; the game plays the same either way.
#pragma once

#include <cstdint>

#include "game/state.h"

struct PlayWatchHooks {
  void (*game_started)() = nullptr;  // the boards are up; the settings are the game's
  void (*row_scored)(const Code& guess, int16_t score) = nullptr;
  void (*code_revealed)(const Code& code) = nullptr;
  void (*game_ended)() = nullptr;  // however it ended; the options wait for the player again
};
extern PlayWatchHooks PlayWatch;
