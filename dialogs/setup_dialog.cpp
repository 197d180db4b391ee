/*
 * Turns clicks on the setup bar into the shared settings and the raised flags that DrawSetupBar
 * reads. SetupDialog waits for a click, passes the pointer's x to SelectByPointerX, which calls
 * one of the Select functions, then redraws the bar. The Select functions write state and draw
 * nothing, so a caller must redraw the bar for a change to show.
 */
#include "dialogs/setup_dialog.h"

#include "dialogs/message_frame.h"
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

// An x in none of the bands leaves the settings as they are.
void SelectByPointerX(int16_t x) {
  if (InBand(x, kSetupChoiceFour)) {
    SelectHoles(4);
  } else if (InBand(x, kSetupChoiceFive)) {
    SelectHoles(5);
  } else if (InBand(x, kSetupChoiceSix)) {
    SelectColours(6);
  } else if (InBand(x, kSetupChoiceSeven)) {
    SelectColours(7);
  } else if (InBand(x, kSetupChoiceEight)) {
    SelectColours(8);
  } else if (InBand(x, kSetupChoiceSolo)) {
    SelectSolo(true);
  } else if (InBand(x, kSetupChoiceDuel)) {
    SelectSolo(false);
  }
}

}  // namespace

void SelectHoles(int16_t holes) {
  // Any count but 4 is taken as 5. The spacing has to change with the count, since PegPosition
  // places holes from both.
  if (holes == 4)
    Raised4 = 0, Raised5 = 1, HoleCount = 4, HoleSpacing = kHoleSpacingFour;
  else
    Raised4 = 1, Raised5 = 0, HoleCount = 5, HoleSpacing = kHoleSpacingFive;
}

void SelectColours(int16_t colours) {
  // A flag is 0 for the chosen count alone: 7 gives 1, 0, 1.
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
    TellCursorPlace(true);  // the choice now chosen
  }
}
