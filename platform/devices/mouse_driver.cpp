/*
 * Holds one cursor state that two sides work on: the program through the register block of Int33,
 * and the host through the functions in driver. Both move the cursor through PlaceCursor, which
 * applies the ranges and marks a visible change. Host input goes on from there to
 * CallEventRoutine, which calls the program's routine directly; moves made through Int33 raise no
 * event. A routine must go through FarAddressOf before function 0Ch can find it by address, and
 * after function 0 the cursor stays hidden until function 1.
 */
#include "platform/devices/mouse_driver.h"

#include <algorithm>

#include "platform/clock/clock.h"
#include "platform/devices/host_input.h"
#include "platform/graphics/graph.h"

namespace mouse {
namespace {

// Routines get made-up far addresses in one code segment; the offsets are
// slots in this table, so an address leads back to its routine.
constexpr uint16_t kRoutineSegment = 0x1000;
// Slot 0 sits at offset 0x10, so offset 0 never names a routine.
constexpr uint16_t kRoutineStride = 0x10;
constexpr int kRoutineSlots = 8;
FarRoutine g_routines[kRoutineSlots];

// The default arrow: screen mask (AND) and cursor mask (XOR), one word per
// row, the most significant bit the leftmost pixel; hot spot at the tip.
constexpr uint16_t kScreenMask[16] = {0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
                                      0x003F, 0x001F, 0x01FF, 0x00FF, 0x30FF, 0xF87F, 0xF87F, 0xFCFF};
constexpr uint16_t kCursorMask[16] = {0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
                                      0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000};

constexpr int kScreenMaxX = gfx::kScreenWidth - 1;
constexpr int kScreenMaxY = gfx::kScreenHeight - 1;

bool g_installed = true;
int g_hide_count = -1;  // the cursor shows while this is 0
int g_x = 0, g_y = 0;
int g_min_x = 0, g_max_x = kScreenMaxX, g_min_y = 0, g_max_y = kScreenMaxY;
uint16_t g_event_mask = 0;
FarRoutine g_event_routine = nullptr;
uint16_t g_buttons = 0;  // bit 0 left, 1 right, 2 middle
// Raw motion counts: 8 mickeys per 8 pixels across, 16 per 8 pixels down.
uint16_t g_mickeys_x = 0, g_mickeys_y = 0;
int g_host_x = 0, g_host_y = 0;
bool g_host_known = false;
// Function 0 leaves this count alone; only driver::Reset clears it.
uint32_t g_program_moves = 0;

bool Shown() { return g_installed && g_hide_count == 0; }

// Moves the cursor, held inside the ranges; a visible move is a screen change.
void PlaceCursor(int x, int y) {
  // std::clamp needs min <= max, which SetRange ensures by sorting its two bounds.
  x = std::clamp(x, g_min_x, g_max_x);
  y = std::clamp(y, g_min_y, g_max_y);
  if (x == g_x && y == g_y) return;
  g_x = x;
  g_y = y;
  if (Shown()) plat::MarkCursorMoved();
}

void ResetDriverState() {
  // Must come before the hide count changes, since Shown() is false from then on.
  if (Shown()) plat::MarkScreenChanged();
  g_hide_count = -1;
  g_min_x = 0;
  g_max_x = kScreenMaxX;
  g_min_y = 0;
  g_max_y = kScreenMaxY;
  g_x = (kScreenMaxX + 1) / 2;
  g_y = (kScreenMaxY + 1) / 2;
  g_event_mask = 0;
  g_event_routine = nullptr;
  g_mickeys_x = 0;
  g_mickeys_y = 0;
}

// Registers are read as signed and may come in either order: CX = 500, DX = 100 gives 100..500,
// and 0xFFFF counts as -1. Nothing limits the range to the screen.
void SetRange(uint16_t cx, uint16_t dx, int& min_value, int& max_value) {
  int a = static_cast<int16_t>(cx);
  int b = static_cast<int16_t>(dx);
  min_value = std::min(a, b);
  max_value = std::max(a, b);
}

// Callers update position, buttons and mickeys first, so the routine sees the new state. What it
// leaves in the registers is dropped.
void CallEventRoutine(uint16_t condition) {
  uint16_t reported = condition & g_event_mask;
  if (reported == 0 || g_event_routine == nullptr) return;
  Registers regs;
  regs.ax = reported;
  regs.bx = g_buttons;
  regs.cx = static_cast<uint16_t>(g_x);
  regs.dx = static_cast<uint16_t>(g_y);
  regs.si = g_mickeys_x;
  regs.di = g_mickeys_y;
  g_event_routine(regs);
}

}  // namespace

void FarAddressOf(FarRoutine routine, uint16_t& segment, uint16_t& offset) {
  segment = 0;
  offset = 0;
  if (routine == nullptr) return;
  for (int i = 0; i < kRoutineSlots; ++i) {
    // Slots fill in order and are never emptied, so a known routine is met before a free slot and
    // keeps its address. The second routine gets offset 0x20; with all slots taken, a new one gets
    // 0:0.
    if (g_routines[i] == nullptr) g_routines[i] = routine;
    if (g_routines[i] == routine) {
      segment = kRoutineSegment;
      offset = static_cast<uint16_t>((i + 1) * kRoutineStride);
      return;
    }
  }
}

FarRoutine RoutineAt(uint16_t segment, uint16_t offset) {
  if (segment != kRoutineSegment || offset % kRoutineStride != 0) return nullptr;
  int slot = offset / kRoutineStride - 1;
  if (slot < 0 || slot >= kRoutineSlots) return nullptr;
  return g_routines[slot];
}

void Int33(Registers& regs) {
  // Without a driver the interrupt vector leads nowhere: nothing changes, so
  // function 0 finds AX still 0.
  if (!g_installed) return;
  switch (regs.ax) {
    case 0x00:
      ResetDriverState();
      regs.ax = 0xFFFF;
      regs.bx = 3;
      break;
    case 0x01:
      // The count stops at 0, so extra show calls are not saved up: after three hides from 0,
      // three shows are needed.
      if (g_hide_count < 0 && ++g_hide_count == 0) plat::MarkScreenChanged();
      break;
    case 0x02:
      if (g_hide_count == 0) plat::MarkScreenChanged();
      if (g_hide_count > INT16_MIN) --g_hide_count;
      break;
    case 0x04: {
      int before_x = g_x, before_y = g_y;
      PlaceCursor(static_cast<int16_t>(regs.cx), static_cast<int16_t>(regs.dx));
      // Compared after clamping, so a request that ends at the old position does not count.
      if (g_x != before_x || g_y != before_y) ++g_program_moves;
      break;
    }
    case 0x07:
    case 0x08: {
      if (regs.ax == 0x07) {
        SetRange(regs.cx, regs.dx, g_min_x, g_max_x);
      } else {
        SetRange(regs.cx, regs.dx, g_min_y, g_max_y);
      }
      int before_x = g_x, before_y = g_y;
      // Placing the cursor where it already is applies the new range: x = 320 with a range of
      // 0..200 becomes 200.
      PlaceCursor(g_x, g_y);
      if (g_x != before_x || g_y != before_y) ++g_program_moves;
      break;
    }
    case 0x0C:
      g_event_mask = regs.cx;
      // An address that RoutineAt does not know gives nullptr, which turns events off whatever the
      // mask.
      g_event_routine = RoutineAt(regs.es, regs.dx);
      break;
    default:
      break;
  }
}

namespace driver {

void Reset() {
  g_installed = true;
  ResetDriverState();
  g_buttons = 0;
  g_host_known = false;
  g_program_moves = 0;
}

void SetInstalled(bool installed) {
  // Compares visibility before and after, so it has to run before the flag is set.
  if (Shown() != (installed && g_hide_count == 0)) plat::MarkScreenChanged();
  g_installed = installed;
}

bool Installed() { return g_installed; }

void HostMoveTo(int x, int y) {
  if (const devices::HostInputListener* l = devices::HostInputListenerNow()) l->move(x, y);
  if (g_host_known) {
    // Mickeys follow the unclamped host position, so pushing against a range edge still counts.
    // The sum wraps at 16 bits: 5 pixels left from 0 gives 65531, which is -5 when read as signed.
    g_mickeys_x = static_cast<uint16_t>(g_mickeys_x + (x - g_host_x));
    g_mickeys_y = static_cast<uint16_t>(g_mickeys_y + 2 * (y - g_host_y));
  }
  g_host_x = x;
  g_host_y = y;
  g_host_known = true;
  if (!g_installed) return;
  int before_x = g_x, before_y = g_y;
  PlaceCursor(x, y);
  if (g_x != before_x || g_y != before_y) CallEventRoutine(kEventMoved);
}

void HostButton(int button, bool pressed) {
  if (const devices::HostInputListener* l = devices::HostInputListenerNow()) l->button(button, pressed);
  if (button < 0 || button > 2 || !g_installed) return;
  uint16_t bit = static_cast<uint16_t>(1 << button);
  if (((g_buttons & bit) != 0) == pressed) return;  // no change, no event
  g_buttons = pressed ? (g_buttons | bit) : (g_buttons & ~bit);
  // Pressed is bit 1, 3 or 5; released the bit above it.
  CallEventRoutine(static_cast<uint16_t>(1 << (2 * button + (pressed ? 1 : 2))));
}

bool CursorShown() { return Shown(); }
int X() { return g_x; }
int Y() { return g_y; }
int MinX() { return g_min_x; }
int MaxX() { return g_max_x; }
int MinY() { return g_min_y; }
int MaxY() { return g_max_y; }
uint16_t EventMask() { return g_event_mask; }
uint32_t ProgramMoves() { return g_program_moves; }

void DrawCursorInto(uint8_t* frame) {
  if (!Shown()) return;
  for (int row = 0; row < 16; ++row) {
    int y = g_y + row;
    // The arrow can hang over an edge, or lie outside when a range does, so each pixel is clipped
    // before the frame is indexed.
    if (y < 0 || y > kScreenMaxY) continue;
    for (int col = 0; col < 16; ++col) {
      int x = g_x + col;
      if (x < 0 || x > kScreenMaxX) continue;
      uint16_t bit = static_cast<uint16_t>(0x8000 >> col);
      uint8_t& pixel = frame[y * gfx::kScreenWidth + x];
      // Clearing comes before the XOR, or white pixels would be lost. In row 1 (0x1FFF, 0x4000)
      // columns 0 and 2 turn 0, column 1 turns 15 and the rest keep the picture.
      if ((kScreenMask[row] & bit) == 0) pixel = 0;
      if ((kCursorMask[row] & bit) != 0) pixel ^= 15;
    }
  }
}

}  // namespace driver
}  // namespace mouse
