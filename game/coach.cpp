/*
 * Records the games of a run as they are played, turns a game into a line of numbers and back, and
 * works out what the rows were worth. StartWatchingGames puts the Note functions into the
 * play-watch hooks; a game's start appends a record to PlayedGames and the later hooks fill in the
 * last one. ReviewGame needs nothing but the PlayedGame handed to it, so a game read by
 * ParsePlayedGame is reviewed just like a live one. It replays the rows through the solver,
 * narrowing the codes still possible after each score.
 */
#include "game/coach.h"

#include <algorithm>
#include <cmath>

#include "game/play_watch.h"

std::vector<PlayedGame> PlayedGames;

namespace {

void (*GameStartedListener)() = nullptr;
void (*GameEndedListener)(const PlayedGame& game) = nullptr;

void NoteGameEnded() {
  if (GameEndedListener && !PlayedGames.empty()) GameEndedListener(PlayedGames.back());
}

// The listener is called before the new record is appended, so during that call PlayedGames still
// ends with the previous game.
void NoteGameStarted() {
  if (GameStartedListener) GameStartedListener();
  PlayedGame game;
  game.duel = InDuel();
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

// The game's score of any row against a code: a No Peg matches nothing.
int16_t ScoreRow(CodeSpace space, const Code& guess, const Code& code) {
  // shared counts the pegs whose colours pair up wherever they stand, blacks included, so the
  // whites are shared - black. Guess 1 1 2 3 against code 1 2 4 1: one black, shared 2 + 1 = 3, so
  // two whites and a score of 12.
  int black = 0, shared = 0;
  int in_guess[10] = {}, in_code[10] = {};
  for (int h = 1; h <= space.holes; ++h) {
    if (guess[h] == code[h]) ++black;
    // The guess is checked before it is used as an index because it may hold No Peg; the code must
    // hold nothing but colours.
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
  // The -1 keeps even an empty set of colours negative, apart from the code numbers. Pegs 1, 1, 3
  // and No Peg set bits 0 and 2, which is 5, and give -6.
  return code ? IndexFromCode(space, c) : -1 - colours;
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

// Takes the hooks away but leaves PlayedGames filled, so the games can still be reviewed
// afterwards.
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
  // A code that was not shown is written as zeros, so the rows start at the same place either way.
  // A Solo game of 4 holes and 6 colours with code 1 2 3 4 shown and one row 1 1 2 2 reads "4 6 0
  // 1 1 2 3 4 1 1 2 2 11".
  for (int h = 1; h <= game.holes && h <= 5; ++h) add(game.code_shown ? game.code[h] : 0);
  for (const PlayedRow& row : game.rows) {
    for (int h = 1; h <= game.holes && h <= 5; ++h) add(row.guess[h]);
    add(row.score);
  }
  return text;
}

// Use game only when this returns true: the checks after the header can fail once it is already
// partly filled.
bool ParsePlayedGame(const std::string& text, PlayedGame& game) {
  std::vector<int> n;
  const char* p = text.c_str();
  while (*p) {
    while (*p == ' ') ++p;
    if (!*p) break;
    if (*p < '0' || *p > '9') return false;
    int v = 0;
    // The cap stops a long run of digits from overflowing: 1000 * 10 + 9 still fits an int.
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
  // The first test keeps the unsigned subtraction from wrapping. With 4 holes, 8 numbers come
  // before the rows and a row takes 5, so 13 numbers make one row.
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
    // Black and white pegs together cannot outnumber the holes; this also turns away a number that
    // reached the cap of 1000.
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
    // Scores that contradict one another can leave no code possible; the expert's fields then stay
    // zero. The expert is asked before this row is added, so it faces the same position as the
    // player did.
    if (!possible.empty()) {
      r.expert_guess = ExpertGuess(space, rows.data(), static_cast<int>(rows.size()), possible);
      const GuessWorth worth = WorthOfGuess(space, r.expert_guess, possible);
      r.expert_mean = worth.mean_left;
      r.expert_worst = worth.worst_left;
    }
    rows.push_back({index, played.score});
    narrowed.clear();
    // ScoreRow works on the pegs themselves, because a row with a No Peg has no code number to
    // compare by.
    for (int c : possible)
      if (ScoreRow(space, played.guess, CodeFromIndex(space, c)) == played.score) narrowed.push_back(c);
    possible.swap(narrowed);
    r.after = static_cast<int>(possible.size());
    // From 1296 codes down to 81 is a sixteenth, 4 bits. With nothing left the row counts 0
    // instead of dividing by zero.
    r.bits = r.after > 0 && r.before > 0 ? std::log2(static_cast<double>(r.before) / r.after) : 0.0;
    review.rows.push_back(r);
  }
  for (std::size_t i = 0; i < review.rows.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    const RowReview& r = review.rows[i];
    // The strict comparison leaves a tie with the earlier row.
    if (review.best_row == 0 || r.bits > review.rows[static_cast<std::size_t>(review.best_row - 1)].bits)
      review.best_row = n;
    // The row that found the code could not have done better: only the
    // others are judged weak.
    if (r.black == space.holes) continue;
    if (review.weakest_row == 0 ||
        r.bits < review.rows[static_cast<std::size_t>(review.weakest_row - 1)].bits)
      review.weakest_row = n;
  }
  if (game.code_shown) {
    std::vector<ScoredRow> expert;
    std::vector<int> left;
    ListPossibleCodes(space, expert.data(), 0, left);
    const int16_t win = static_cast<int16_t>(10 * space.holes);
    // The expert plays the same code from the start; the limit ends the loop even if no row wins.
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
