// Who hears of each input the host gives the keyboard buffer and the mouse
// driver, as it arrives and before they act on it: the recorder, which sits
// above the devices, so they tell it through here rather than calling it.
#pragma once

#include <cstdint>

#include "platform/devices/keyboard.h"

namespace devices {

struct HostInputListener {
  void (*key)(kbd::HostKey key, bool shift, bool num_lock);
  void (*character)(uint8_t c);
  void (*move)(int x, int y);
  void (*button)(int button, bool pressed);
};

void ListenToHostInput(const HostInputListener* listener);  // nullptr: nobody
const HostInputListener* HostInputListenerNow();

}  // namespace devices
