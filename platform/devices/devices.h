// The platform's devices: the keyboard buffer (keyboard.h), the mouse
// driver behind its interrupt (mouse_driver.h), the speaker (speaker.h),
// and the picture the monitor shows, composed from the page, the marks,
// the text screen and the cursor (frame.h); and who hears of the input the
// host gives them (host_input.h). The clock they wait on is
// platform/clock/clock.h.
#pragma once

#include "platform/devices/frame.h"
#include "platform/devices/host_input.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse_driver.h"
#include "platform/devices/speaker.h"
