// What the benchmark program shares between its files: the headless run the
// searches draw their progress squares into, and the strategy table.
#pragma once

#include <cstdint>

// Starts a program run on the headless backend with graphics up, the pointer
// going through the mouse driver, so the searches draw as they do in play.
void StartBenchRun();
void FinishBenchRun();

// Plays the computer's strategy against random hidden codes in every setting
// and prints one line per setting.
void PrintStrategyTable(int games_per_setting, uint32_t seed);

// Walks the expert opponent's strategy over every code of every setting and
// prints "expert HxC mean M worst W ..." lines.
void PrintExpertTable();
