#include "dialogs/setup_dialog.h"

#include "dialogs/message_frame.h"
#include "draw/setup_bar.h"
#include "game/state.h"
#include "input/pointer.h"
#include "input/regions.h"
#include "input/screen_places.h"
#include "input/sound_cues.h"

namespace {

// Which setting a click on the bar selects, by the pointer's x. The bands
// are wider than the bar's hit ranges, so the gaps between two buttons of a
// group count for the band they fall in (x 96 selects "4").
void SelectByPointerX(int16_t x) {
  if (x >= 66 && x <= 97) {
    SelectHoles(4);
  } else if (x >= 98 && x <= 127) {
    SelectHoles(5);
  } else if (x >= 267 && x <= 299) {
    SelectColours(6);
  } else if (x >= 300 && x <= 332) {
    SelectColours(7);
  } else if (x >= 333 && x <= 362) {
    SelectColours(8);
  } else if (x >= 532 && x <= 584) {
    SelectSolo(true);
  } else if (x >= 585 && x <= 634) {
    SelectSolo(false);
  }
}

}  // namespace

void SelectHoles(int16_t holes) {
  if (holes == 4)
    Raised4 = 0, Raised5 = 1, HoleCount = 4, HoleSpacing = 33;
  else
    Raised4 = 1, Raised5 = 0, HoleCount = 5, HoleSpacing = 29;
}

void SelectColours(int16_t colours) {
  Raised6 = colours != 6, Raised7 = colours != 7, Raised8 = colours != 8;
  ColorCount = colours;
}

void SelectSolo(bool solo) {
  if (solo)
    RaisedSolo = 0, RaisedDuel = 1;
  else
    RaisedSolo = 1, RaisedDuel = 0;
}

void ShowSetupInstructions() {
  BeginMessage(MessageSetupDialog);
  DrawMessageBox(MessageKindOf(MessageSetupDialog)->box);
  ShowPointer();
  SetupDialog();
  MovePointerTo(kOnStartGameAfterSetup.x, kOnStartGameAfterSetup.y);
}

void SetupDialog() {
  for (;;) {
    WaitForClick();
    LastRegion = HitTest();
    if (LastRegion != RegionOK && LastRegion != RegionSetupBar) continue;
    // A second click tone right after the hit test's own: 20 ms in all.
    SoundClick(660, 10);
    if (LastRegion == RegionOK) return;
    SelectByPointerX(PointerX);
    HidePointer();
    DrawSetupBar();
    ShowPointer();
  }
}
