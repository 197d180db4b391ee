#include "dialogs/message_box.h"

#include "dialogs/game_outcomes.h"
#include "dialogs/hidden_code_entry.h"
#include "dialogs/score_explanation.h"
#include "dialogs/setup_dialog.h"
#include "draw/bevel.h"
#include "draw/graphics_startup.h"
#include "input/pointer.h"
#include "input/screen_places.h"
#include "input/sound_cues.h"
#include "platform/clock/clock.h"
#include "platform/graphics/graph.h"

namespace {

void ClearArea(int x1, int y1, int x2, int y2, bool clip) {
  gfx::SetViewPort(x1, y1, x2, y2, clip);
  gfx::ClearViewPort();
  gfx::SetViewPort(0, 0, ScreenMaxX, ScreenMaxY, true);
}

// Kind 2: the options can be changed only between games. The pointer stays
// where it was.
void ShowOptionsLocked() {
  BeginMessage(MessageOptionsLocked);
  DrawMessageBox(MessageKindOf(MessageOptionsLocked)->box);
  WaitForClick();
  ShowPointer();
}

// Kind 3: a guess was submitted with a hole left empty.
void ShowEmptyHoleRefusal() {
  BeginMessage(MessageEmptyHole);
  DrawMessageBox(MessageKindOf(MessageEmptyHole)->box);
  WaitForClick();
  MovePointerTo(kOnOk.x, kOnOk.y);
  ShowPointer();
}

}  // namespace

void BeginMessage(int16_t kind) {
  PlaySoundCue(MessageKindOf(kind)->cue);
  HidePointer();
}

void ShowMessage(int16_t kind) {
  gfx::SetTextStyle(gfx::SmallFont, gfx::HorizDir, 4);
  int saved_color = gfx::GetColor();

  switch (kind) {
    case MessageSetupDialog:
      ShowSetupInstructions();
      break;
    case MessageOptionsLocked:
      ShowOptionsLocked();
      break;
    case MessageEmptyHole:
      ShowEmptyHoleRefusal();
      break;
    case MessageScoreExplained:
      ShowScoreExplanation();
      break;
    case MessageNoScoreYet:
      ShowNoScoreYet();
      break;
    case MessageHideACode:
      ShowHiddenCodeInstructions();
      break;
    case MessageCodeRefused:
      ShowCodeRefusal();
      break;
    case MessagePlayerWon:
    case MessageComputerWon:
    case MessageGameStopped:
    case MessageOutOfRows:
    case MessageOutOfRowsAfterComputer:
    case MessageFoundAfterComputer:
      ShowOutcome(kind);
      break;
    default:
      break;
  }

  // Kind 9 confines the pointer to its YES / NO line; every kind gives it
  // back the whole screen, x 0..634.
  SetPointerYRange(0, ScreenMaxY);
  SetPointerXRange(0, static_cast<int16_t>(ScreenMaxX - 5));
  HidePointer();
  if (kind == MessageSetupDialog || kind == MessageHideACode) {
    ClearInstructionArea();
  } else {
    ClearMessageArea();
  }
  ShowPointer();
  gfx::SetColor(saved_color);  // the text style stays Small at size 4
}

void ShowWaitNotice(int16_t state) {
  HidePointer();
  int saved_color = gfx::GetColor();
  if (state == WaitNoticeUp) {
    gfx::SetTextStyle(gfx::SmallFont, gfx::HorizDir, 4);
    PlaySoundCue(WaitNotice.cue);
    DrawMessageBox(WaitNotice.box);
  } else {
    SetPointerYRange(0, ScreenMaxY);
    SetPointerXRange(0, static_cast<int16_t>(ScreenMaxX - 5));
    ClearMessageArea();
  }
  ShowPointer();
  gfx::SetColor(saved_color);
  // The notice stands only while the computer searches, which takes no time
  // worth waiting for here: show it now, or the player would never see it.
  if (state == WaitNoticeUp) plat::PresentNow();
}

void ClearMessageArea() { ClearArea(523, 190, ScreenMaxX - 2, 324, true); }
void ClearInstructionArea() { ClearArea(124, 35, 306, 283, true); }
void ClearBoardArea() { ClearArea(118, 19, 520, 324, false); }
