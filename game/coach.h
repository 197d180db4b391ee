// The coach: what each of the player's rows was worth, against the codes
// still possible and the expert's guess from the same place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/solver.h"
#include "game/state.h"

struct PlayedRow {
  Code guess;
  int16_t score;  // 10 x black + white
};

struct PlayedGame {
  bool duel = false;
  int holes = 4;
  int colors = 6;
  std::vector<PlayedRow> rows;
  bool code_shown = false;  // the game revealed its hidden code
  Code code{};
};

// Collects the games of a run through the play-watch hooks into PlayedGames;
// `started` and `ended` (if set) hear of each game as it starts and ends.
void StartWatchingGames(void (*started)() = nullptr, void (*ended)(const PlayedGame& game) = nullptr);
void StopWatchingGames();
extern std::vector<PlayedGame> PlayedGames;

// A played game as one line of numbers, and back (false for a line that is
// not one): holes colours duel shown code... then guess... score per row.
std::string PlayedGameText(const PlayedGame& game);
bool ParsePlayedGame(const std::string& text, PlayedGame& game);

struct RowReview {
  Code guess;  // as played: a hole may hold No Peg
  int black, white;
  int before, after;  // codes still possible before the row and after its score
  bool fits;          // the guess could have been the code
  double bits;        // log2(before / after)
  int expert_guess;
  double expert_mean;
  int expert_worst;
};

struct GameReview {
  CodeSpace space;
  bool duel;
  bool code_shown;
  int code;      // when shown
  int found_in;  // the expert's rows to find the code from the start; 0 when the code was not shown
  std::vector<RowReview> rows;
  // 1-based, by bits; 0 without rows. The weakest is of the rows that did
  // not find the code (0 when the first row found it).
  int best_row, weakest_row;
  // Codes still possible after each of the expert's rows on this code, the
  // last (1) when it found it; empty when the code was not shown.
  std::vector<int> expert_left;
};

GameReview ReviewGame(const PlayedGame& game);
