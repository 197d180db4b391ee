// The game's thin layer over the mouse driver: one procedure per driver
// function, and the event routine the driver calls on every button release.
#pragma once

#include <cstdint>

#include "platform/devices/mouse_driver.h"

extern uint8_t MousePresent;
// Written only by MouseEventHandler: the event mask of the last reported
// event, and where the pointer was at that moment.
extern volatile uint16_t ClickFlag;
extern volatile int16_t MouseX, MouseY;

// The driver reports left, right or middle button released (bits 2, 4, 6).
constexpr uint16_t kClickEventMask = 84;

bool MouseReset();
void MouseShowCursor();
void MouseHideCursor();
void MouseSetPosition(int16_t x, int16_t y);
void MouseSetXRange(int16_t a, int16_t b);
void MouseSetYRange(int16_t a, int16_t b);
void MouseSetEventHandler(uint16_t mask, mouse::FarRoutine handler);
void MouseEventHandler(mouse::Registers& regs);
