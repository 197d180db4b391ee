// The five short tone sequences that announce message boxes.
#pragma once

#include <cstdint>

void PlaySoundCue(int16_t cue);

// One tone started, held and stopped: the fixed clicks of hits and pegs.
void SoundClick(int16_t freq_hz, int16_t length_ms);
