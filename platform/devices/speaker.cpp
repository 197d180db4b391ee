#include "platform/devices/speaker.h"

#include "platform/backends/backend.h"
#include "platform/clock/clock.h"

namespace speaker {

// Tones are stamped with the program's clock, so the backend lays them end to
// end exactly as the delays between them say.
void Sound(int freq_hz) { backend::SetTone(freq_hz > 0 ? freq_hz : 0, plat::NowMs()); }

void NoSound() { backend::SetTone(0, plat::NowMs()); }

void Delay(int delay_ms) {
  if (delay_ms <= 0) return;
  plat::WaitUntil([] { return false; }, plat::NowMs() + delay_ms);
}

}  // namespace speaker
