#include "input/mouse.h"

#include <algorithm>

uint8_t MousePresent;
volatile uint16_t ClickFlag;
volatile int16_t MouseX, MouseY;

namespace {

mouse::Registers CallDriver(uint16_t function, uint16_t cx = 0, uint16_t dx = 0, uint16_t es = 0) {
  mouse::Registers regs;
  regs.ax = function;
  regs.cx = cx;
  regs.dx = dx;
  regs.es = es;
  mouse::Int33(regs);
  return regs;
}

}  // namespace

bool MouseReset() { return CallDriver(0).ax != 0; }

void MouseShowCursor() { CallDriver(1); }

void MouseHideCursor() { CallDriver(2); }

void MouseSetPosition(int16_t x, int16_t y) {
  CallDriver(4, static_cast<uint16_t>(x), static_cast<uint16_t>(y));
}

// The range calls put the smaller value first, so callers may pass either order.
void MouseSetXRange(int16_t a, int16_t b) {
  CallDriver(7, static_cast<uint16_t>(std::min(a, b)), static_cast<uint16_t>(std::max(a, b)));
}

void MouseSetYRange(int16_t a, int16_t b) {
  CallDriver(8, static_cast<uint16_t>(std::min(a, b)), static_cast<uint16_t>(std::max(a, b)));
}

void MouseSetEventHandler(uint16_t mask, mouse::FarRoutine handler) {
  uint16_t segment = 0, offset = 0;
  mouse::FarAddressOf(handler, segment, offset);
  CallDriver(0x0C, mask, offset, segment);
}

// Runs inside the driver's event handling: three stores, the position before
// the flag, so whoever sees the flag also sees where the click was.
void MouseEventHandler(mouse::Registers& regs) {
  MouseX = static_cast<int16_t>(regs.cx);
  MouseY = static_cast<int16_t>(regs.dx);
  ClickFlag = regs.ax;
}
