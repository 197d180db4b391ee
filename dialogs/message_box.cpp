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

// MessageOptionsLocked: the options can be changed only between games. The pointer stays
// where it was.
void ShowOptionsLocked() {
  BeginMessage(MessageOptionsLocked);
  DrawMessageBox(MessageKindOf(MessageOptionsLocked)->box);
  WaitForClick();
  ShowPointer();
}

// MessageEmptyHole: a guess was submitted with a hole left empty.
void ShowEmptyHoleRefusal() {
  BeginMessage(MessageEmptyHole);
  DrawMessageBox(MessageKindOf(MessageEmptyHole)->box);
  WaitForClick();
  MovePointerTo(kOnOk.x, kOnOk.y);
  ShowPointer();
}

}  // namespace

void ShowMessage(int16_t kind) {
  const int saved_color = OpenMessageFrame();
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

  CloseMessageFrame(kind, saved_color);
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
