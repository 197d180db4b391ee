#include "game/scoring.h"

namespace {

// The two passes, unrolled for a fixed hole count: this runs tens of
// thousands of times in a row while the computer builds its list, and with
// the count fixed every comparison gets a branch of its own to predict.
template <int kHoles>
int16_t ScoreHoles(Code guess, Code code) {
  int16_t score = 0;
  uint8_t count = 0;

  // Black pass: a peg matched in place is struck out of both copies.
  for (int i = 1; i <= kHoles; ++i) {
    if (guess[i] == code[i]) {
      score = static_cast<int16_t>(score + 10);
      ++count;
      MatchPairs.pairs[count] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i)};
      guess[i] = MatchedInGuess;
      code[i] = MatchedInCode;
    }
  }

  // White pass: each guess peg takes the lowest-numbered free code peg of
  // its colour. A guess peg stops looking once matched, which is why it need
  // not be struck out here.
  for (int i = 1; i <= kHoles; ++i) {
    if (guess[i] == MatchedInGuess) continue;
    for (int j = 1; j <= kHoles; ++j) {
      if (guess[i] == code[j]) {
        score = static_cast<int16_t>(score + 1);
        ++count;
        MatchPairs.pairs[count] = {static_cast<uint8_t>(i), static_cast<uint8_t>(j)};
        code[j] = MatchedInCode;
        break;
      }
    }
  }

  // Pairs above the count keep what an earlier call left there.
  MatchPairs.count = count;
  return score;
}

}  // namespace

int16_t ScoreGuess(Code guess, Code code) {
  return HoleCount == 5 ? ScoreHoles<5>(guess, code) : ScoreHoles<4>(guess, code);
}
