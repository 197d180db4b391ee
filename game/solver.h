// The strong code-breaker: the codes that still fit a list of guesses and
// scores, how a guess splits them by score, and the guess a careful player
// would make next. Works for any setting at once (4 or 5 holes, 6 to 8
// colours), apart from the game's own settings and lists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/state.h"

struct CodeSpace {
  int holes;   // 4 or 5
  int colors;  // 6, 7 or 8
};

// Codes are numbered 0 .. CodeTotal-1 with hole 1 the most significant digit
// and colour c as digit c-1: 1111 is 0, 1112 is 1.
int CodeTotal(CodeSpace space);
Code CodeFromIndex(CodeSpace space, int index);  // holes beyond are HoleUnused
int IndexFromCode(CodeSpace space, const Code& code);

// 10 x black + white, as the game scores.
int16_t ScoreCodes(CodeSpace space, int guess, int code);

struct ScoredRow {
  // A code's number; for a row that is no code (a hole with No Peg), -1 -
  // the colours it holds (bit c-1 for colour c): only ExpertGuess takes those.
  int guess;
  int16_t score;
};

// Every code, in ascending order, that scores each row's score against its guess.
void ListPossibleCodes(CodeSpace space, const ScoredRow* rows, int row_count, std::vector<int>& possible);

// How many of `possible` give each score against `guess`, indexed by
// 10 x black + white.
struct ScorePartition {
  int part[56];
};
void PartitionByScore(CodeSpace space, int guess, const std::vector<int>& possible,
                      ScorePartition& partition);

// What the next guess leaves: the codes left on average (each code of
// `possible` equally likely) and at worst.
struct GuessWorth {
  double mean_left;
  int worst_left;
};
GuessWorth WorthOfGuess(CodeSpace space, int guess, const std::vector<int>& possible);

// The ways to rank guesses by how they split the codes: the fewest left on
// average, the most information, the most different scores, the fewest
// left at worst.
enum class Heuristic : uint8_t { ExpectedSize, Entropy, MostParts, WorstCase };
constexpr int HeuristicCount = 4;
const char* HeuristicName(Heuristic heuristic);

// The guess the heuristic ranks first among every code, a code still
// possible first on a tie, then the lowest number. Colours no row has used
// yet are alike, so only one guess of each such family is tried. `possible`
// must not be empty.
int SearchBestGuess(CodeSpace space, Heuristic heuristic, const ScoredRow* rows, int row_count,
                    const std::vector<int>& possible);

// As SearchBestGuess while that scores at most `pairs` pairs of guess and
// code; past that an even sample of the guesses (with the sampled codes) is
// split over an even sample of at most 300 codes.
int SearchGuessWithin(CodeSpace space, Heuristic heuristic, const ScoredRow* rows, int row_count,
                      const std::vector<int>& possible, int64_t pairs);

// The `count` guesses the heuristic ranks first, best first, in the order
// SearchBestGuess breaks ties (so the first is its guess when more than two
// codes are left): the book's maker weighs these against each other.
void RankGuesses(CodeSpace space, Heuristic heuristic, const ScoredRow* rows, int row_count,
                 const std::vector<int>& possible, int count, std::vector<int>& ranked);

// The heuristic the expert uses in this setting (the best measured).
Heuristic ExpertHeuristic(CodeSpace space);

// The expert's next guess: from the opening book while the rows follow it,
// else a fresh search with the expert's heuristic (within 1,000,000 pairs).
int ExpertGuess(CodeSpace space, const ScoredRow* rows, int row_count, const std::vector<int>& possible);

// The book's guess after these rows, or -1 when the rows leave the book.
int BookGuess(CodeSpace space, const ScoredRow* rows, int row_count);

// The number of rows the expert needs to find `code` from the start.
int ExpertRowsToFind(CodeSpace space, int code);

// The opening book: the expert's guess at every position of its strategy
// where a fresh search by its heuristic would guess otherwise or be slow,
// keyed by every row so far, one book a setting. tools/solver/make_book
// writes each as bytes: "CFB 4x6" (the setting) and a newline, the count of
// positions (4 bytes), then each position's key (8 bytes) and guess (2
// bytes), by key, all least significant byte first. The desktop game has
// them built in; the page fetches them when the expert plays or the coach
// starts. UseOpeningBook keeps the bytes (they must outlive it) and says
// false, leaving the setting no book, when they are malformed.
bool UseOpeningBook(CodeSpace space, const uint8_t* bytes, std::size_t size);
int OpeningBookSize(CodeSpace space);  // positions

// The book's key of a position.
uint64_t BookKey(CodeSpace space, const ScoredRow* rows, int row_count);

// The built-in books' bytes, 4x6 to 5x8 (none on the page).
extern const uint8_t* const BuiltInOpeningBooks[6];
extern const std::size_t BuiltInOpeningBookSizes[6];

// Plays a strategy against every code at once, walking its whole tree:
// `choose` gives the guess at each position, `visit` (if set) hears of it.
struct TreeFigures {
  int64_t total_rows = 0;  // summed over every code
  int worst_rows = 0;
  int64_t positions = 0;
  double MeanRows(CodeSpace space) const { return static_cast<double>(total_rows) / CodeTotal(space); }
};
using GuessChooser = int (*)(CodeSpace space, const ScoredRow* rows, int row_count,
                             const std::vector<int>& possible);
using PositionVisitor = void (*)(CodeSpace space, const ScoredRow* rows, int row_count,
                                 const std::vector<int>& possible, int guess);
TreeFigures WalkStrategy(CodeSpace space, GuessChooser choose, PositionVisitor visit = nullptr);

// The positions a player's own first row leaves, where the coach's
// suggestions are timed: a first row of colours in runs, each new colour the
// next one (1111, 1112, 1122, 1123, 1222, 1223, 1233 and 1234 at 4 holes),
// at every score it can get but the win; `choose` is asked the guess at each.
struct FirstRowFigures {
  int positions = 0;
  int most_left = 0;  // the most codes one of those rows leaves
};
FirstRowFigures WalkFirstRows(CodeSpace space, GuessChooser choose);
