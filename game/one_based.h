// Fixed arrays counted from 1, the way holes, rows and list entries are
// counted throughout the game.
#pragma once

#include <cstddef>

template <typename T, int N>
struct OneBased {
  T items[N];

  T& operator[](int i) { return items[i - 1]; }
  const T& operator[](int i) const { return items[i - 1]; }
  static constexpr int Size() { return N; }
};
