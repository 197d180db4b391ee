// The one pointer of the game: the mouse driver's cursor in mouse mode, a
// software arrow moved by the cursor and digit keys in keyboard mode.
#pragma once

#include <cstdint>

extern int16_t PointerX, PointerY;
extern uint8_t PointerVisible;
extern int16_t PointerMinX, PointerMaxX, PointerMinY, PointerMaxY;
extern int16_t StepX, StepY;

// The software cursor's pictures and the screen saved under it (keyboard
// mode only; built by graphics start-up).
extern void* PointerMaskImage;
extern void* PointerArrowImage;
extern void* PointerSaveBuffer;

void ShowPointer();
void HidePointer();
void MovePointerTo(int16_t x, int16_t y);
void SetPointerXRange(int16_t min_x, int16_t max_x);
void SetPointerYRange(int16_t min_y, int16_t max_y);
void MovePointerBy(int16_t dx, int16_t dy);
void WaitForClick();
// In keyboard mode, heard where a wait for Enter finds the cursor (false)
// and after each of its steps (true); nullptr: nobody listens.
extern void (*CursorWatcher)(bool stepped);
bool ClickOrKeyPending();

// Pointer and mouse variables back to zero, as a freshly loaded program has them.
void ClearInputState();
