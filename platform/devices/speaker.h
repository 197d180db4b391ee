// PC speaker and timing.
#pragma once

namespace speaker {

void Sound(int freq_hz);   // start a continuous square-wave tone
void NoSound();            // stop it
void Delay(int delay_ms);  // wait, counted on the program's clock

}  // namespace speaker
