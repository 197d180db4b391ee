// The coach in the page's worker (web/coach_worker.js): a played game in,
// its review as JSON out; and how long the expert's slowest guess takes here.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/coach.h"
#include "game/coach_report.h"
#include "game/solver.h"

namespace {

std::string Reply;
double SlowestMs = 0;

int TimedExpertGuess(CodeSpace space, const ScoredRow* rows, int row_count,
                     const std::vector<int>& possible) {
  const double start = emscripten_get_now();
  const int guess = ExpertGuess(space, rows, row_count, possible);
  const double took = emscripten_get_now() - start;
  if (took > SlowestMs) SlowestMs = took;
  return guess;
}

}  // namespace

// The expert's opening book of a setting, which the worker fetched: room
// for its bytes, then the word that they are there.
std::string BookBytes[2][3];

extern "C" EMSCRIPTEN_KEEPALIVE char* cf_book_room(int holes, int colors, int size) {
  if (holes < 4 || holes > 5 || colors < 6 || colors > 8 || size < 0 || size > (1 << 20)) return nullptr;
  std::string& room = BookBytes[holes - 4][colors - 6];
  room.assign(static_cast<std::size_t>(size), '\0');
  return room.data();
}

extern "C" EMSCRIPTEN_KEEPALIVE int cf_use_book(int holes, int colors) {
  if (holes < 4 || holes > 5 || colors < 6 || colors > 8) return 0;
  const std::string& bytes = BookBytes[holes - 4][colors - 6];
  return UseOpeningBook(CodeSpace{holes, colors}, reinterpret_cast<const uint8_t*>(bytes.data()),
                        bytes.size());
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* cf_review_game(const char* text) {
  PlayedGame game;
  if (!ParsePlayedGame(text, game)) return "";
  Reply = CoachJson({ReviewGame(game)});
  return Reply.c_str();
}

// The coach's slowest suggestion at a player's own position, off the book:
// after a first row of colours in runs, whatever it scored (WalkFirstRows,
// as the benchmark program measures it natively).
double SlowestSuggestionMs(CodeSpace space) {
  SlowestMs = 0;
  WalkFirstRows(space, TimedExpertGuess);
  return SlowestMs;
}

// The expert played against every code of a setting, and the coach's
// suggestions: "mean worst slowest_ms slowest_suggestion_ms".
extern "C" EMSCRIPTEN_KEEPALIVE const char* cf_measure_expert(int holes, int colors) {
  SlowestMs = 0;
  const CodeSpace space{holes, colors};
  const TreeFigures f = WalkStrategy(space, TimedExpertGuess);
  const double walk_ms = SlowestMs;
  const double suggestion_ms = SlowestSuggestionMs(space);
  char line[80];
  std::snprintf(line, sizeof line, "%.4f %d %.1f %.1f", f.MeanRows(space), f.worst_rows, walk_ms,
                suggestion_ms);
  Reply = line;
  return Reply.c_str();
}

int main() { return 0; }
