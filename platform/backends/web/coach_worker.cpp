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

extern "C" EMSCRIPTEN_KEEPALIVE const char* cf_review_game(const char* text) {
  PlayedGame game;
  if (!ParsePlayedGame(text, game)) return "";
  Reply = CoachJson({ReviewGame(game)});
  return Reply.c_str();
}

// The expert played against every code of a setting: "mean worst slowest_ms".
extern "C" EMSCRIPTEN_KEEPALIVE const char* cf_measure_expert(int holes, int colors) {
  SlowestMs = 0;
  const CodeSpace space{holes, colors};
  const TreeFigures f = WalkStrategy(space, TimedExpertGuess);
  char line[80];
  std::snprintf(line, sizeof line, "%.4f %d %.1f", f.MeanRows(space), f.worst_rows, SlowestMs);
  Reply = line;
  return Reply.c_str();
}

int main() { return 0; }
