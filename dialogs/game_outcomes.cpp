#include "dialogs/game_outcomes.h"

#include "dialogs/message_box.h"
#include "dialogs/tallies.h"
#include "draw/board.h"
#include "draw/graphics_startup.h"
#include "game/play_watch.h"
#include "game/state.h"
#include "input/mouse.h"
#include "input/pointer.h"
#include "platform/graph.h"

namespace {

constexpr int16_t kYesNoY = 282;  // the y of the "YES     NO " line

// After the click the boards go and the pointer rests on START Game.
void AwaitClickAndClearBoards() {
  WaitForClick();
  ClearBoardArea();
  ShowPointer();
  MovePointerTo(580, 110);
}

// Kind 9: the computer is credited whatever the answer. YES (the left half
// of the line, x up to 580) lets the player go on alone; NO ends the game.
void AskKeepOnTrying() {
  DrawMessageBox(MessageKindOf(9)->box);
  RightTally = static_cast<int16_t>(RightTally + 1);
  DrawTallies();

  MovePointerTo(580, kYesNoY);
  SetPointerYRange(kYesNoY - 8, kYesNoY + 8);
  SetPointerXRange(531, 629);
  ShowPointer();
  WaitForClick();
  SetPointerYRange(0, ScreenMaxY);
  SetPointerXRange(0, static_cast<int16_t>(ScreenMaxX - 5));
  if (MousePresent) {
    PointerX = MouseX;
    PointerY = MouseY;
  }

  if (PointerX <= 580) {
    GameUndecided = 0;
    MovePointerTo(59, 195);  // on O K
    return;
  }
  GameOver = 1;
  HidePointer();
  RevealComputerCode();
  ClearMessageArea();
  gfx::SetTextStyle(gfx::SmallFont, gfx::HorizDir, 4);  // the tallies left the 8 x 8 font
  DrawMessageBox(MessageKindOf(9)->second_box);
  WaitForClick();
  ClearBoardArea();
  MovePointerTo(580, 110);
  ShowPointer();
}

}  // namespace

void RevealComputerCode() {
  for (int16_t hole = 1; hole <= HoleCount; ++hole)
    DrawPegAt(PlayerBoardOrigin.x, PlayerBoardOrigin.y, HiddenCodeRow, hole, ComputerCode[hole]);
  if (PlayWatch.code_revealed) PlayWatch.code_revealed(ComputerCode);
}

void ShowOutcome(int16_t kind) {
  BeginMessage(kind);
  if (kind == 9) {
    AskKeepOnTrying();  // reveals only after the answer NO
    return;
  }
  RevealComputerCode();
  DrawMessageBox(MessageKindOf(kind)->box);
  if (kind == 8) {
    LeftTally = static_cast<int16_t>(LeftTally + 1);
    DrawTallies();
    WaitForClick();
    ClearBoardArea();
    MovePointerTo(580, 110);  // on START Game
    ShowPointer();
    return;
  }
  // Out of rows with nobody having won counts against the player in Solo
  // too, so that the "Lost" column means what it says.
  if (kind == 11) {
    RightTally = static_cast<int16_t>(RightTally + 1);
    DrawTallies();
  }
  AwaitClickAndClearBoards();
}
