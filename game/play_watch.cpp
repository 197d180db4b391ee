/*
 * Holds the one shared set of hooks, empty until filled.
 */
#include "game/play_watch.h"

PlayWatchHooks PlayWatch;
