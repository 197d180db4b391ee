/*
 * Shows, moves and limits the pointer and waits for the player, branching on MousePresent: the
 * mouse driver does the work, or the state kept here does. Without a mouse, WaitForClick turns
 * each key into a step from one of two tables, MovePointerBy applies it and CursorWatcher hears of
 * it, until Enter. While the arrow is drawn, PointerX and PointerY must not change, because
 * HidePointer puts the saved background back at those coordinates; moves therefore hide, change,
 * then show.
 */
#include "input/pointer.h"

#include "input/mouse.h"
#include "platform/clock/clock.h"
#include "platform/devices/keyboard.h"
#include "platform/graphics/graph.h"

int16_t PointerX, PointerY;
uint8_t PointerVisible;
int16_t PointerMinX, PointerMaxX, PointerMinY, PointerMaxY;
int16_t StepX, StepY;
void (*CursorWatcher)(bool stepped) = nullptr;

void* PointerMaskImage;
void* PointerArrowImage;
void* PointerSaveBuffer;

void ShowPointer() {
  // Without this test a second call would save the arrow itself as background.
  if (PointerVisible) return;
  if (MousePresent) {
    MouseShowCursor();
  } else {
    gfx::GetImage(PointerX, PointerY, PointerX + 15, PointerY + 15, PointerSaveBuffer);
    gfx::PutImage(PointerX, PointerY, PointerMaskImage, gfx::AndPut);
    gfx::PutImage(PointerX, PointerY, PointerArrowImage, gfx::XORPut);
  }
  PointerVisible = 1;
}

void HidePointer() {
  if (!PointerVisible) return;
  if (MousePresent) {
    MouseHideCursor();
  } else {
    gfx::PutImage(PointerX, PointerY, PointerSaveBuffer, gfx::CopyPut);
  }
  PointerVisible = 0;
}

void MovePointerTo(int16_t x, int16_t y) {
  if (MousePresent) {
    // PointerX and PointerY keep their old values here; the hit tests copy them from MouseX and
    // MouseY.
    MouseSetPosition(x, y);
    return;
  }
  // Not held to the travel limits: the next step pulls it back inside.
  HidePointer();
  PointerX = x;
  PointerY = y;
  ShowPointer();
}

void SetPointerXRange(int16_t min_x, int16_t max_x) {
  if (MousePresent) {
    MouseSetXRange(min_x, max_x);
  } else {
    // Stored as given, unlike the mouse path, which sorts the two, so min_x must not exceed max_x.
    PointerMinX = min_x;
    PointerMaxX = max_x;
  }
}

void SetPointerYRange(int16_t min_y, int16_t max_y) {
  if (MousePresent) {
    MouseSetYRange(min_y, max_y);
  } else {
    PointerMinY = min_y;
    PointerMaxY = max_y;
  }
}

// A step past the high limit lands 8 (x) or 4 (y) pixels inside it, not on it.
void MovePointerBy(int16_t dx, int16_t dy) {
  HidePointer();
  PointerX = static_cast<int16_t>(PointerX + dx);
  if (PointerX < PointerMinX) PointerX = PointerMinX;
  // With PointerMaxX 639, a step of 15 from 630 gives 645 and lands on 631.
  if (PointerX > PointerMaxX) PointerX = static_cast<int16_t>(PointerMaxX - 8);
  PointerY = static_cast<int16_t>(PointerY + dy);
  if (PointerY < PointerMinY) PointerY = PointerMinY;
  if (PointerY > PointerMaxY) PointerY = static_cast<int16_t>(PointerMaxY - 4);
  ShowPointer();
}

namespace {

struct Step {
  uint8_t key;
  int16_t dx, dy;
};

// Cursor keys (second character of an extended key): small steps.
constexpr Step kSmallSteps[] = {
    {0x47, -15, -9}, {0x48, 0, -9},  {0x49, 15, -9}, {0x4B, -15, 0},
    {0x4D, 15, 0},   {0x4F, -15, 9}, {0x50, 0, 9},   {0x51, 15, 9},
};

// Digits, laid out like the numeric keypad: large steps.
constexpr Step kLargeSteps[] = {
    {'7', -80, -70}, {'8', 0, -70},  {'9', 80, -70}, {'4', -80, 0}, {'5', 0, 0},
    {'6', 80, 0},    {'1', -80, 70}, {'2', 0, 70},   {'3', 80, 70},
};

// A key missing from the table leaves StepX and StepY alone, so WaitForClick zeroes them first.
template <typename Table>
void StepFrom(const Table& table, uint8_t key) {
  for (const Step& step : table) {
    if (step.key == key) {
      StepX = step.dx;
      StepY = step.dy;
    }
  }
}

}  // namespace

void WaitForClick() {
  if (MousePresent) {
    // Drops an earlier click, so only one reported from here on ends the wait.
    ClickFlag = 0;
    plat::WaitUntil([] { return ClickFlag != 0; });
    return;
  }
  if (PointerVisible && CursorWatcher) CursorWatcher(false);
  for (;;) {
    uint8_t c = kbd::ReadKey();
    StepX = 0;
    StepY = 0;
    if (c == 0) {
      // Read even while the pointer is hidden, or the next pass would take the scan code for a key
      // of its own.
      uint8_t scan = kbd::ReadKey();
      if (PointerVisible) {
        StepFrom(kSmallSteps, scan);
        MovePointerBy(StepX, StepY);
        if (CursorWatcher) CursorWatcher(true);
      }
    } else if (c >= '1' && c <= '9') {
      if (PointerVisible) {
        StepFrom(kLargeSteps, c);
        MovePointerBy(StepX, StepY);
        if (CursorWatcher) CursorWatcher(true);
      }
    } else if (c == 13) {
      return;
    }
  }
}

// Takes at most one character, so an extended key leaves its scan code
// waiting and the next call is true again.
bool ClickOrKeyPending() {
  bool result = false;
  if (kbd::KeyPressed()) {
    kbd::ReadKey();
    result = true;
  }
  // Tested but not cleared: a click keeps the result true until ClickFlag is zeroed, as
  // WaitForClick does in mouse mode.
  if (ClickFlag != 0) result = true;
  return result;
}

void ClearInputState() {
  PointerX = PointerY = 0;
  PointerVisible = 0;
  PointerMinX = PointerMaxX = PointerMinY = PointerMaxY = 0;
  StepX = StepY = 0;
  CursorWatcher = nullptr;
  // Only the pointers are dropped; the image memory is not freed here.
  PointerMaskImage = PointerArrowImage = PointerSaveBuffer = nullptr;
  MousePresent = 0;
  ClickFlag = 0;
  MouseX = 0;
  MouseY = 0;
}
