#include "game/coach.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/play_watch.h"

std::vector<PlayedGame> PlayedGames;

namespace {

void (*GameStartedListener)() = nullptr;
void (*GameEndedListener)(const PlayedGame& game) = nullptr;

void NoteGameEnded() {
  if (GameEndedListener && !PlayedGames.empty()) GameEndedListener(PlayedGames.back());
}

void NoteGameStarted() {
  if (GameStartedListener) GameStartedListener();
  PlayedGame game;
  game.duel = RaisedDuel == 0;
  game.holes = HoleCount;
  game.colors = ColorCount;
  PlayedGames.push_back(game);
}

void NoteRowScored(const Code& guess, int16_t score) {
  if (PlayedGames.empty()) return;
  PlayedGames.back().rows.push_back({guess, score});
}

void NoteCodeRevealed(const Code& code) {
  if (PlayedGames.empty()) return;
  PlayedGames.back().code_shown = true;
  PlayedGames.back().code = code;
}

bool IsColour(CodeSpace space, PegValue peg) { return peg >= 1 && peg <= space.colors; }

// A row's pegs, No Peg as "-" (in JSON as 0).
std::string PegsText(CodeSpace space, const Code& c) {
  std::string text;
  for (int h = 1; h <= space.holes; ++h) text += IsColour(space, c[h]) ? static_cast<char>('0' + c[h]) : '-';
  return text;
}
std::string PegsJson(CodeSpace space, const Code& c) {
  std::string text = "[";
  for (int h = 1; h <= space.holes; ++h) {
    if (h > 1) text += ',';
    text += std::to_string(IsColour(space, c[h]) ? c[h] : 0);
  }
  return text + "]";
}
std::string CodeText(CodeSpace space, int index) { return PegsText(space, CodeFromIndex(space, index)); }
std::string CodeJson(CodeSpace space, int index) { return PegsJson(space, CodeFromIndex(space, index)); }

// The game's score of any row against a code: a No Peg matches nothing.
int16_t ScoreRow(CodeSpace space, const Code& guess, const Code& code) {
  int black = 0, shared = 0;
  int in_guess[10] = {}, in_code[10] = {};
  for (int h = 1; h <= space.holes; ++h) {
    if (guess[h] == code[h]) ++black;
    if (IsColour(space, guess[h])) ++in_guess[guess[h]];
    ++in_code[code[h]];
  }
  for (int c = 1; c <= space.colors; ++c) shared += in_guess[c] < in_code[c] ? in_guess[c] : in_code[c];
  return static_cast<int16_t>(10 * black + shared - black);
}

// The row as the solver takes it (game/solver.h): a code's number, or for a
// row with a No Peg, -1 - its colours.
int SolverGuessOf(CodeSpace space, const Code& c) {
  int colours = 0;
  bool code = true;
  for (int h = 1; h <= space.holes; ++h) {
    if (IsColour(space, c[h]))
      colours |= 1 << (c[h] - 1);
    else
      code = false;
  }
  return code ? IndexFromCode(space, c) : -1 - colours;
}

std::string Format(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

void StartWatchingGames(void (*started)(), void (*ended)(const PlayedGame& game)) {
  PlayedGames.clear();
  GameStartedListener = started;
  GameEndedListener = ended;
  PlayWatch.game_ended = NoteGameEnded;
  PlayWatch.game_started = NoteGameStarted;
  PlayWatch.row_scored = NoteRowScored;
  PlayWatch.code_revealed = NoteCodeRevealed;
}

void StopWatchingGames() { PlayWatch = PlayWatchHooks{}; }

std::string PlayedGameText(const PlayedGame& game) {
  std::string text;
  auto add = [&text](int n) {
    if (!text.empty()) text += ' ';
    text += std::to_string(n);
  };
  add(game.holes);
  add(game.colors);
  add(game.duel ? 1 : 0);
  add(game.code_shown ? 1 : 0);
  for (int h = 1; h <= game.holes && h <= 5; ++h) add(game.code_shown ? game.code[h] : 0);
  for (const PlayedRow& row : game.rows) {
    for (int h = 1; h <= game.holes && h <= 5; ++h) add(row.guess[h]);
    add(row.score);
  }
  return text;
}

bool ParsePlayedGame(const std::string& text, PlayedGame& game) {
  std::vector<int> n;
  const char* p = text.c_str();
  while (*p) {
    while (*p == ' ') ++p;
    if (!*p) break;
    if (*p < '0' || *p > '9') return false;
    int v = 0;
    for (; *p >= '0' && *p <= '9'; ++p) v = std::min(1000, v * 10 + (*p - '0'));
    n.push_back(v);
  }
  if (n.size() < 4 || n[0] < 4 || n[0] > 5 || n[1] < 6 || n[1] > 8) return false;
  game = PlayedGame{};
  game.holes = n[0];
  game.colors = n[1];
  game.duel = n[2] != 0;
  game.code_shown = n[3] != 0;
  const std::size_t holes = static_cast<std::size_t>(game.holes);
  if (n.size() < 4 + holes || (n.size() - 4 - holes) % (holes + 1) != 0) return false;
  auto peg_ok = [&](int v, bool no_peg_allowed) {
    return (v >= 1 && v <= game.colors) || (no_peg_allowed && v == NoPeg);
  };
  for (int h = 1; h <= game.holes && h <= 5; ++h) {
    const int v = n[3 + static_cast<std::size_t>(h)];
    if (game.code_shown && !peg_ok(v, false)) return false;
    game.code[h] = static_cast<PegValue>(v);
  }
  for (std::size_t at = 4 + holes; at < n.size(); at += holes + 1) {
    PlayedRow row{};
    for (int h = 1; h <= game.holes && h <= 5; ++h) {
      const int v = n[at + static_cast<std::size_t>(h) - 1];
      if (!peg_ok(v, true)) return false;
      row.guess[h] = static_cast<PegValue>(v);
    }
    const int score = n[at + holes];
    if (score / 10 + score % 10 > game.holes) return false;
    row.score = static_cast<int16_t>(score);
    game.rows.push_back(row);
    if (game.rows.size() > static_cast<std::size_t>(MaxRows)) return false;
  }
  return true;
}

GameReview ReviewGame(const PlayedGame& game) {
  GameReview review{};
  review.space = CodeSpace{game.holes, game.colors};
  review.duel = game.duel;
  review.code_shown = game.code_shown;
  const CodeSpace space = review.space;
  review.code = game.code_shown ? IndexFromCode(space, game.code) : -1;
  std::vector<ScoredRow> rows;
  std::vector<int> possible, narrowed;
  ListPossibleCodes(space, rows.data(), 0, possible);
  for (const PlayedRow& played : game.rows) {
    RowReview r{};
    r.guess = played.guess;
    const int index = SolverGuessOf(space, played.guess);
    r.black = played.score / 10;
    r.white = played.score % 10;
    r.before = static_cast<int>(possible.size());
    for (int c : possible) r.fits = r.fits || c == index;
    if (!possible.empty()) {
      r.expert_guess = ExpertGuess(space, rows.data(), static_cast<int>(rows.size()), possible);
      const GuessWorth worth = WorthOfGuess(space, r.expert_guess, possible);
      r.expert_mean = worth.mean_left;
      r.expert_worst = worth.worst_left;
    }
    rows.push_back({index, played.score});
    narrowed.clear();
    for (int c : possible)
      if (ScoreRow(space, played.guess, CodeFromIndex(space, c)) == played.score) narrowed.push_back(c);
    possible.swap(narrowed);
    r.after = static_cast<int>(possible.size());
    r.bits = r.after > 0 && r.before > 0 ? std::log2(static_cast<double>(r.before) / r.after) : 0.0;
    review.rows.push_back(r);
  }
  for (std::size_t i = 0; i < review.rows.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    if (review.best_row == 0 ||
        review.rows[i].bits > review.rows[static_cast<std::size_t>(review.best_row - 1)].bits)
      review.best_row = n;
    if (review.weakest_row == 0 ||
        review.rows[i].bits < review.rows[static_cast<std::size_t>(review.weakest_row - 1)].bits)
      review.weakest_row = n;
  }
  if (game.code_shown) {
    std::vector<ScoredRow> expert;
    std::vector<int> left;
    ListPossibleCodes(space, expert.data(), 0, left);
    const int16_t win = static_cast<int16_t>(10 * space.holes);
    while (static_cast<int>(expert.size()) < 2 * MaxRows) {
      const int guess = ExpertGuess(space, expert.data(), static_cast<int>(expert.size()), left);
      expert.push_back({guess, ScoreCodes(space, guess, review.code)});
      if (expert.back().score == win) {
        review.expert_left.push_back(1);
        break;
      }
      ListPossibleCodes(space, expert.data(), static_cast<int>(expert.size()), left);
      review.expert_left.push_back(static_cast<int>(left.size()));
    }
    review.found_in = static_cast<int>(expert.size());
  }
  return review;
}

std::string CoachText(const std::vector<GameReview>& reviews) {
  std::string out;
  if (reviews.empty()) return "No game was played in this run.\n";
  int number = 0;
  for (const GameReview& g : reviews) {
    ++number;
    char line[200];
    std::snprintf(line, sizeof line, "Game %d: %s, %d holes, %d colours, code %s\n", number,
                  g.duel ? "Duel" : "Solo", g.space.holes, g.space.colors,
                  g.code_shown ? CodeText(g.space, g.code).c_str() : "not shown");
    out += line;
    out += "row  guess  black white  before  after  fits  bits   expert  mean left  worst left\n";
    int n = 0;
    for (const RowReview& r : g.rows) {
      ++n;
      std::snprintf(line, sizeof line, "%3d  %-6s %5d %5d %7d %6d  %-4s %5.2f   %-6s %10.1f %11d\n", n,
                    PegsText(g.space, r.guess).c_str(), r.black, r.white, r.before, r.after,
                    r.fits ? "yes" : "no", r.bits, CodeText(g.space, r.expert_guess).c_str(), r.expert_mean,
                    r.expert_worst);
      out += line;
    }
    std::snprintf(line, sizeof line, "Rows used: %d.", static_cast<int>(g.rows.size()));
    out += line;
    if (g.code_shown) {
      std::snprintf(line, sizeof line, " The expert would have found this code in %d rows.", g.found_in);
      out += line;
    }
    if (g.best_row > 0) {
      std::snprintf(line, sizeof line, " Best row %d (%.2f bits), weakest row %d (%.2f bits).", g.best_row,
                    g.rows[static_cast<std::size_t>(g.best_row - 1)].bits, g.weakest_row,
                    g.rows[static_cast<std::size_t>(g.weakest_row - 1)].bits);
      out += line;
    }
    out += "\n\n";
  }
  return out;
}

std::string CoachJson(const std::vector<GameReview>& reviews) {
  std::string out = "{\"games\":[";
  for (std::size_t i = 0; i < reviews.size(); ++i) {
    const GameReview& g = reviews[i];
    if (i) out += ",";
    out += std::string("{\"mode\":\"") + (g.duel ? "duel" : "solo") +
           "\",\"holes\":" + std::to_string(g.space.holes) + ",\"colors\":" + std::to_string(g.space.colors) +
           ",\"code\":" + (g.code_shown ? CodeJson(g.space, g.code) : "null") +
           ",\"found_in\":" + (g.code_shown ? std::to_string(g.found_in) : "null") +
           ",\"rows_used\":" + std::to_string(g.rows.size()) +
           ",\"best_row\":" + (g.best_row ? std::to_string(g.best_row) : "null") +
           ",\"weakest_row\":" + (g.weakest_row ? std::to_string(g.weakest_row) : "null") + ",\"rows\":[";
    for (std::size_t k = 0; k < g.rows.size(); ++k) {
      const RowReview& r = g.rows[k];
      if (k) out += ",";
      out += std::string("{\"guess\":") + PegsJson(g.space, r.guess) +
             ",\"black\":" + std::to_string(r.black) + ",\"white\":" + std::to_string(r.white) +
             ",\"before\":" + std::to_string(r.before) + ",\"after\":" + std::to_string(r.after) +
             ",\"fits\":" + (r.fits ? "true" : "false") + ",\"bits\":" + Format("%.4f", r.bits) +
             ",\"expert\":{\"guess\":" + CodeJson(g.space, r.expert_guess) +
             ",\"mean\":" + Format("%.4f", r.expert_mean) + ",\"worst\":" + std::to_string(r.expert_worst) +
             "}}";
    }
    out += "],\"expert_left\":[";
    for (std::size_t k = 0; k < g.expert_left.size(); ++k)
      out += std::string(k ? "," : "") + std::to_string(g.expert_left[k]);
    out += "]}";
  }
  return out + "]}\n";
}
