// Run settings for a seeded run, so the hidden codes and Random rows of a
// test come out the same every time.
#pragma once

#include <cstdint>

#include "platform/run/program.h"

// keyboard: started with one argument, so the keyboard cursor is used.
inline plat::RunSettings Seeded(uint32_t seed, bool keyboard = false) {
  plat::RunSettings settings;
  settings.has_seed = true;
  settings.seed = seed;
  if (keyboard) settings.args = {"k"};
  return settings;
}
