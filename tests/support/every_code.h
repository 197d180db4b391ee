// Every code of a setting, built peg by peg in ascending order (hole 1 most
// significant), for counts made apart from the code under test.
#pragma once

#include <vector>

#include "game/state.h"

inline std::vector<Code> EveryCode(int holes, int colors) {
  std::vector<Code> codes;
  Code c{1, 1, 1, 1, static_cast<PegValue>(holes == 5 ? 1 : HoleUnused)};
  while (true) {
    codes.push_back(c);
    int h = holes;
    while (h >= 1 && c[h] == colors) c[h--] = 1;
    if (h == 0) break;
    ++c[h];
  }
  return codes;
}
