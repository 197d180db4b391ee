// An emulated DOS mouse driver behind its software interrupt: the program
// loads a register block and calls Int33, as it would raise interrupt 33h.
#pragma once

#include <cstdint>

namespace mouse {

struct Registers {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, es = 0;
};

// The driver's "far call" into the program's event routine.
using FarRoutine = void (*)(Registers& regs);

// Turns a routine into the segment:offset pair the program loads into ES:DX
// for function 0Ch, and back (nullptr for an address no routine was given).
void FarAddressOf(FarRoutine routine, uint16_t& segment, uint16_t& offset);
FarRoutine RoutineAt(uint16_t segment, uint16_t offset);

// Functions 0, 1, 2, 4, 7, 8 and 0Ch; any other function changes nothing.
void Int33(Registers& regs);

// Event mask bits, also the condition bits the event routine gets in AX.
enum : uint16_t {
  kEventMoved = 1 << 0,
  kEventLeftPressed = 1 << 1,
  kEventLeftReleased = 1 << 2,
  kEventRightPressed = 1 << 3,
  kEventRightReleased = 1 << 4,
  kEventMiddlePressed = 1 << 5,
  kEventMiddleReleased = 1 << 6,
};

// The host side of the driver: what the backends feed it and read from it.
namespace driver {
void Reset();                       // a freshly loaded driver (run start)
void SetInstalled(bool installed);  // false: function 0 answers "no mouse"
bool Installed();
void HostMoveTo(int x, int y);              // the host pointer, in screen pixels
void HostButton(int button, bool pressed);  // 0 left, 1 right, 2 middle
bool CursorShown();
int X();
int Y();
int MinX();
int MaxX();
int MinY();
int MaxY();
uint16_t EventMask();
// Counts the times the program itself moved the cursor (function 4, or a
// range that pulled it inside), so a backend can warp the host pointer.
uint32_t ProgramMoves();
// Draws the driver's arrow into a composed 640 x 350 frame of colour indices.
void DrawCursorInto(uint8_t* frame);
}  // namespace driver

}  // namespace mouse
