/*
 * Compares, scores and prints codes hole by hole from 1 to HoleCount, so entries past the current
 * hole count never matter.
 */
#include "tools/soak/oracle.h"

#include <algorithm>

namespace soak {

bool SameCode(const Code& a, const Code& b) {
  for (int h = 1; h <= HoleCount; ++h)
    if (a[h] != b[h]) return false;
  return true;
}

int Score(const Code& guess, const Code& code) {
  int black = 0, white = 0;
  int in_guess[10] = {}, in_code[10] = {};
  for (int h = 1; h <= HoleCount; ++h) {
    if (guess[h] == code[h]) {
      ++black;
    } else {
      // A value of 10 or more would index past the counters.
      if (guess[h] < 10) ++in_guess[guess[h]];
      if (code[h] < 10) ++in_code[code[h]];
    }
  }
  // Guess 1123 against code 1211 gives one black, then one white each for colours 1 and 2: 12.
  for (int c = 1; c <= 8; ++c) white += std::min(in_guess[c], in_code[c]);
  return 10 * black + white;
}

std::string CodeText(const Code& c) {
  std::string s;
  for (int h = 1; h <= HoleCount; ++h) s += std::to_string(c[h]);
  return s;
}

}  // namespace soak
