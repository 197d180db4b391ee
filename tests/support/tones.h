// The tones of the headless tone log, silences left out.
#pragma once

#include <vector>

#include "platform/backends/headless/headless.h"

inline std::vector<headless::Tone> SoundedTones() {
  std::vector<headless::Tone> tones;
  for (const headless::Tone& tone : headless::ToneLog())
    if (tone.freq_hz > 0) tones.push_back(tone);
  return tones;
}
