#include "dialogs/game_outcomes.h"

#include <string>

#include "dialogs/message_frame.h"
#include "draw/board.h"
#include "draw/graphics_startup.h"
#include "draw/tallies.h"
#include "game/play_watch.h"
#include "game/state.h"
#include "input/cursor_places.h"
#include "input/mouse.h"
#include "input/pointer.h"
#include "input/screen_places.h"
#include "platform/graphics/graph.h"
#include "platform/run/announce.h"

namespace {

// After the click the boards go and the pointer rests on START Game.
void AwaitClickAndClearBoards() {
  WaitForClick();
  ClearBoardArea();
  ShowPointer();
  MovePointerTo(kOnStartGame.x, kOnStartGame.y);
}

// MessageComputerWon: the computer is credited whatever the answer. YES (the left half
// of the line, x up to 580) lets the player go on alone; NO ends the game.
void AskKeepOnTrying() {
  DrawMessageBox(MessageKindOf(MessageComputerWon)->box);
  RightTally = static_cast<int16_t>(RightTally + 1);
  DrawTallies();

  MovePointerTo(kOnYesNo.x, kOnYesNo.y);  // on the "YES     NO " line
  SetPointerYRange(kYesNoStrip.y1, kYesNoStrip.y2);
  SetPointerXRange(kYesNoStrip.x1, kYesNoStrip.x2);
  ShowPointer();
  WaitForClick();
  SetPointerYRange(0, ScreenMaxY);
  SetPointerXRange(0, static_cast<int16_t>(ScreenMaxX - 5));
  if (MousePresent) {
    PointerX = MouseX;
    PointerY = MouseY;
  }

  if (PointerX <= kYesNoLastYesX) {
    GameUndecided = 0;
    MovePointerTo(kOnOk.x, kOnOk.y);
    return;
  }
  GameOver = 1;
  HidePointer();
  RevealComputerCode();
  ClearMessageArea();
  gfx::SetTextStyle(gfx::SmallFont, gfx::HorizDir, 4);  // the tallies left the 8 x 8 font
  DrawMessageBox(MessageKindOf(MessageComputerWon)->second_box);
  WaitForClick();
  ClearBoardArea();
  MovePointerTo(kOnStartGame.x, kOnStartGame.y);
  ShowPointer();
}

}  // namespace

void RevealComputerCode() {
  for (int16_t hole = 1; hole <= HoleCount; ++hole)
    DrawPegAt(PlayerBoardOrigin.x, PlayerBoardOrigin.y, HiddenCodeRow, hole, ComputerCode[hole]);
  if (PlayWatch.code_revealed) PlayWatch.code_revealed(ComputerCode);
  if (plat::IsListened()) plat::Tell(plat::Told::CodeShown, "computer " + PegsText(ComputerCode));
}

void ShowOutcome(int16_t kind) {
  plat::Tell(plat::Told::Outcome, std::to_string(kind));
  BeginMessage(kind);
  if (kind == MessageComputerWon) {
    AskKeepOnTrying();  // reveals only after the answer NO
    return;
  }
  RevealComputerCode();
  DrawMessageBox(MessageKindOf(kind)->box);
  if (kind == MessagePlayerWon) {
    LeftTally = static_cast<int16_t>(LeftTally + 1);
    DrawTallies();
    WaitForClick();
    ClearBoardArea();
    MovePointerTo(kOnStartGame.x, kOnStartGame.y);
    ShowPointer();
    return;
  }
  // Out of rows with nobody having won counts against the player in Solo
  // too, so that the "Lost" column means what it says.
  if (kind == MessageOutOfRows) {
    RightTally = static_cast<int16_t>(RightTally + 1);
    DrawTallies();
  }
  AwaitClickAndClearBoards();
}
