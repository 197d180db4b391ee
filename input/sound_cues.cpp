#include "input/sound_cues.h"

#include "platform/devices/speaker.h"

namespace {

struct Cue {
  int16_t tone_ms;
  int16_t first_hz;
  int16_t step_hz;
};

constexpr Cue kCues[] = {
    {20, 330, 30},   // 1: Setup and hidden-code instructions, rising
    {5, 120, 40},    // 2: options locked during a game
    {20, 440, -24},  // 3: a guess with an empty hole, the only falling one
    {10, 220, 0},    // 4: game outcomes, refusals, the wait notice
    {5, 450, 0},     // 5: the score explanation
};

}  // namespace

void PlaySoundCue(int16_t cue) {
  if (cue < 1 || cue > 5) return;
  const Cue& c = kCues[cue - 1];
  int16_t freq_hz = c.first_hz;
  for (int i = 0; i < 8; ++i) {
    speaker::Sound(freq_hz);
    speaker::Delay(c.tone_ms);
    speaker::NoSound();
    freq_hz = static_cast<int16_t>(freq_hz + c.step_hz);
  }
}

void SoundClick(int16_t freq_hz, int16_t length_ms) {
  speaker::Sound(freq_hz);
  speaker::Delay(length_ms);
  speaker::NoSound();
}
