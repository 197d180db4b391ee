/*
 * Lets the player compose the code the computer has to guess, in one click loop that runs until O
 * K is accepted or EXIT is clicked. A palette click sets PaletteChoice, and a later click on a
 * hole writes that colour into PlayerCode and sets its HoleFilled flag; Random fills both at once.
 * O K goes by HoleFilled alone, so any path that stores a peg must also set its flag.
 */
#include "dialogs/hidden_code_entry.h"

#include "dialogs/message_frame.h"
#include "draw/board.h"
#include "draw/palette_panel.h"
#include "game/state.h"
#include "help/help_viewer.h"
#include "input/cursor_places.h"
#include "input/pointer.h"
#include "input/regions.h"
#include "input/screen_places.h"
#include "platform/run/announce.h"
#include "platform/run/runtime.h"

namespace {

bool AllHolesFilled() {
  for (int h = 1; h <= HoleCount; ++h) {
    if (!HoleFilled[h]) return false;
  }
  return true;
}

// The refusal in its frame, as ShowMessage runs it.
void RefuseCode() {
  // This frame opens inside the one ShowMessage holds around the entry; closing it as
  // MessageCodeRefused clears only the message area, so the instructions stay up.
  const int saved_color = OpenMessageFrame();
  ShowCodeRefusal();
  CloseMessageFrame(MessageCodeRefused, saved_color);
}

// No Peg can be chosen in the palette; it is refused only when placed.
void PlaceChosenColour() {
  if (PaletteChoice == 0) return;
  if (PaletteChoice > ColorCount) {
    RefuseCode();
    return;
  }
  int16_t h = HoleUnderPointer();
  HidePointer();
  DrawPegAt(ComputerBoardOrigin.x, ComputerBoardOrigin.y, HiddenCodeRow, h, PaletteChoice);
  ShowPointer();
  PlayerCode[h] = static_cast<PegValue>(PaletteChoice);
  HoleFilled[h] = 1;
  TellPegPlaced(HiddenCodeRow, h, PaletteChoice);
}

// The palette choice stays, so single holes can still be changed.
void DrawRandomHiddenCode() {
  HidePointer();
  for (int h = 1; h <= 5; ++h) HoleFilled[h] = 1;
  // ScratchCode starts as HoleUnused throughout, so a four-hole code reaches PlayerCode with its
  // fifth entry unused.
  for (int h = 1; h <= 5; ++h) ScratchCode[h] = HoleUnused;
  for (int16_t h = 1; h <= HoleCount; ++h) {
    auto v = static_cast<PegValue>(rtl::Random(ColorCount) + 1);
    ScratchCode[h] = v;
    DrawPegAt(ComputerBoardOrigin.x, ComputerBoardOrigin.y, HiddenCodeRow, h, v);
  }
  MovePointerTo(kOnOk.x, kOnOk.y);
  ShowPointer();
  PlayerCode = ScratchCode;
  if (plat::IsListened()) plat::Tell(plat::Told::CodeShown, "mine " + PegsText(PlayerCode));
}

}  // namespace

void ShowHiddenCodeInstructions() {
  BeginMessage(MessageHideACode);
  const MessageKindEntry* kind = MessageKindOf(MessageHideACode);
  // The count is read before it goes up: 0, 1 and 2 give the long text, 3 and above the short one.
  DrawMessageBox(CodeHelpCount < 3 ? kind->box : kind->second_box);
  CodeHelpCount = static_cast<int16_t>(CodeHelpCount + 1);
  ShowPointer();
  EnterHiddenCode();
}

// The pointer is not moved.
void ShowCodeRefusal() {
  BeginMessage(MessageCodeRefused);
  DrawMessageBox(MessageKindOf(MessageCodeRefused)->box);
  WaitForClick();
  ShowPointer();
}

void EnterHiddenCode() {
  // PlayerCode keeps its old pegs here; clearing the flags is what makes each hole be set again.
  for (int h = 1; h <= HoleCount; ++h) HoleFilled[h] = 0;
  MovePointerTo(kOnOk.x, kOnOk.y);
  bool accepted = false;
  while (!QuitRequested && !accepted) {
    WaitForClick();
    LastRegion = HitTest();
    switch (LastRegion) {
      case RegionExit:
        QuitRequested = 1;  // the code may be left incomplete
        break;
      case RegionOK:
        if (AllHolesFilled()) {
          // The mark comes off before PaletteChoice is zeroed, since the call needs the old entry.
          MarkPaletteChoice(static_cast<uint8_t>(PaletteChoice), false);
          PaletteChoice = 0;
          accepted = true;
          if (plat::IsListened()) plat::Tell(plat::Told::CodeShown, "mine " + PegsText(PlayerCode));
        } else {
          RefuseCode();
        }
        break;
      case RegionHiddenCode:
        PlaceChosenColour();
        break;
      case RegionPalette:
        ChoosePaletteEntryUnderPointer();
        break;
      case RegionRandom:
        DrawRandomHiddenCode();
        break;
      case RegionHelp:
        HelpViewer();
        break;
      default:
        break;  // the rows, the setup bar and the other buttons
    }
  }
}
