#include "input/cursor_places.h"

#include "game/state.h"
#include "input/mouse.h"
#include "input/pointer.h"
#include "input/regions.h"
#include "input/screen_places.h"
#include "platform/run/announce.h"

namespace {

int16_t g_told_x = -1, g_told_y = -1;
long g_told_after = -1;  // what had been told when the place was

// A game is under way from its first row on; between games the boards are
// wiped, and the hidden code is being entered before row 1.
bool Playing() { return !GameOver && CurrentRow >= 1; }

// The value in a hole of the player's board, 0 while it is empty.
int RowPeg(int16_t row, int hole) {
  if (!Playing() || row > CurrentRow) return 0;
  if (row < CurrentRow) return GuessHistory[row][hole];
  return HoleFilled[hole] ? PlayerGuess[hole] : 0;
}

std::string SetupChoiceText() {
  struct Choice {
    const ScreenRect& band;
    const char* what;
    uint8_t raised;
  };
  const Choice choices[] = {
      {kSetupChoiceFour, "holes 4", Raised4},      {kSetupChoiceFive, "holes 5", Raised5},
      {kSetupChoiceSix, "colours 6", Raised6},     {kSetupChoiceSeven, "colours 7", Raised7},
      {kSetupChoiceEight, "colours 8", Raised8},   {kSetupChoiceSolo, "mode solo", RaisedSolo},
      {kSetupChoiceDuel, "mode duel", RaisedDuel},
  };
  for (const Choice& c : choices) {
    if (PointerX >= c.band.x1 && PointerX <= c.band.x2)
      return std::string("setup ") + c.what + (c.raised == 0 ? " 1" : " 0");
  }
  return "none";
}

}  // namespace

std::string CursorPlaceText() {
  // The cursor held to the YES / NO strip: the computer's win asks.
  if (PointerMinY == kYesNoStrip.y1 && PointerMaxY == kYesNoStrip.y2)
    return PointerX <= kYesNoLastYesX ? "yesno yes" : "yesno no";
  int16_t region = RegionUnderPointer();
  switch (region) {
    case RegionPalette: {
      int e = PaletteEntryUnderPointer();
      if (e <= ColorCount) return "palette " + std::to_string(e);
      return e == ColorCount + 1 ? "palette 9" : "none";
    }
    case RegionHiddenCode: {
      if (RaisedDuel != 0) return "none";  // Solo: the computer's code, hidden
      int h = HoleUnderPointer();
      bool shown = Playing() || HoleFilled[h] != 0;
      int v = shown && PlayerCode[h] >= 1 && PlayerCode[h] <= 8 ? PlayerCode[h] : 0;
      return "hidden " + std::to_string(h) + " " + std::to_string(v);
    }
    case RegionOK:
      return "button O K";
    case RegionExit:
      return "button EXIT to DOS";
    case RegionRandom:
      return "button Random";
    case RegionStart:
      return "button START Game";
    case RegionScore:
      return "button Score";
    case RegionSetup:
      return "button Setup";
    case RegionStop:
      return "button STOP Game";
    case RegionHelp:
      return "button Help";
    case RegionSetupBar:
      return SetupChoiceText();
    default:
      break;
  }
  // Between games and while the hidden code is entered a click on the
  // rows does nothing, and they may not even be drawn.
  if (region >= 1 && region <= MaxRows && Playing()) {
    int h = BoardHoleUnderPointer();
    return "row " + std::to_string(region) + " " + std::to_string(h) + " " +
           std::to_string(RowPeg(region, h));
  }
  return "none";
}

std::string PegsText(const Code& code) {
  std::string text;
  for (int h = 1; h <= HoleCount; ++h) text += (h > 1 ? " " : "") + std::to_string(code[h]);
  return text;
}

void TellPegPlaced(int16_t row, int16_t hole, int value) {
  if (!plat::IsListened()) return;
  plat::Tell(plat::Told::PegPlaced,
             std::to_string(row) + " " + std::to_string(hole) + " " + std::to_string(value));
}

void TellCursorPlace(bool always) {
  if (!plat::IsListened() || MousePresent) return;
  // Again after anything else was told, so the place follows the news.
  if (!always && PointerX == g_told_x && PointerY == g_told_y && plat::ToldCount() == g_told_after) return;
  g_told_x = PointerX;
  g_told_y = PointerY;
  plat::Tell(plat::Told::CursorOn, CursorPlaceText());
  g_told_after = plat::ToldCount();
}
