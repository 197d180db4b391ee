#include "dialogs/setup_dialog.h"

#include "dialogs/message_box.h"
#include "draw/setup_bar.h"
#include "game/state.h"
#include "input/cursor_places.h"
#include "input/pointer.h"
#include "input/regions.h"
#include "input/screen_places.h"
#include "input/sound_cues.h"

namespace {

// Which setting a click on the bar selects, by the pointer's x.
bool InBand(int16_t x, const ScreenRect& band) { return x >= band.x1 && x <= band.x2; }

void SelectByPointerX(int16_t x) {
  if (InBand(x, kSetupChoiceFour)) {
    Raised4 = 0, Raised5 = 1, HoleCount = 4, HoleSpacing = kHoleSpacingFour;
  } else if (InBand(x, kSetupChoiceFive)) {
    Raised4 = 1, Raised5 = 0, HoleCount = 5, HoleSpacing = kHoleSpacingFive;
  } else if (InBand(x, kSetupChoiceSix)) {
    Raised6 = 0, Raised7 = 1, Raised8 = 1, ColorCount = 6;
  } else if (InBand(x, kSetupChoiceSeven)) {
    Raised6 = 1, Raised7 = 0, Raised8 = 1, ColorCount = 7;
  } else if (InBand(x, kSetupChoiceEight)) {
    Raised6 = 1, Raised7 = 1, Raised8 = 0, ColorCount = 8;
  } else if (InBand(x, kSetupChoiceSolo)) {
    RaisedSolo = 0, RaisedDuel = 1;
  } else if (InBand(x, kSetupChoiceDuel)) {
    RaisedSolo = 1, RaisedDuel = 0;
  }
}

}  // namespace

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
    TellCursorPlace(true);  // the choice now chosen
  }
}
