/*
 * Brackets a message: OpenMessageFrame sets the small font and hands back the drawing colour,
 * BeginMessage sounds the cue and hides the pointer, and CloseMessageFrame frees the pointer,
 * wipes the area the kind's box used and restores that colour.
 */
#include "dialogs/message_frame.h"

#include "draw/graphics_startup.h"
#include "input/pointer.h"
#include "input/sound_cues.h"
#include "platform/graphics/graph.h"

namespace {

void ClearArea(int x1, int y1, int x2, int y2, bool clip) {
  gfx::SetViewPort(x1, y1, x2, y2, clip);
  gfx::ClearViewPort();
  // Drawing coordinates are relative to the viewport, so it must go back to the whole screen.
  gfx::SetViewPort(0, 0, ScreenMaxX, ScreenMaxY, true);
}

}  // namespace

// The kind must be 1..13, as MessageKindOf gives nullptr for any other.
void BeginMessage(int16_t kind) {
  PlaySoundCue(MessageKindOf(kind)->cue);
  HidePointer();
}

int OpenMessageFrame() {
  gfx::SetTextStyle(gfx::SmallFont, gfx::HorizDir, 4);
  return gfx::GetColor();
}

void CloseMessageFrame(int16_t kind, int saved_color) {
  // MessageComputerWon confines the pointer to its YES / NO line; every kind
  // gives it back the whole screen, x 0..634.
  SetPointerYRange(0, ScreenMaxY);
  SetPointerXRange(0, static_cast<int16_t>(ScreenMaxX - 5));
  HidePointer();
  if (kind == MessageSetupDialog || kind == MessageHideACode) {
    ClearInstructionArea();
  } else {
    ClearMessageArea();
  }
  ShowPointer();
  gfx::SetColor(saved_color);
}

void ClearMessageArea() { ClearArea(523, 190, ScreenMaxX - 2, 324, true); }
void ClearInstructionArea() { ClearArea(124, 35, 306, 283, true); }
void ClearBoardArea() { ClearArea(118, 19, 520, 324, false); }
