#include "flow/game_setup.h"

#include <string>

#include "dialogs/message_box.h"
#include "draw/board.h"
#include "draw/graphics_startup.h"
#include "draw/palette_panel.h"
#include "draw/tallies.h"
#include "flow/challenge_game.h"
#include "game/play_watch.h"
#include "game/state.h"
#include "input/pointer.h"
#include "input/screen_places.h"
#include "platform/graphics/graph.h"
#include "platform/recording/recorder.h"
#include "platform/run/announce.h"
#include "platform/run/program.h"
#include "platform/run/runtime.h"

namespace {

// "Your" / "PC's" and "Code" beside the hidden-code row, the board's name
// above it; white, in the Small font at size 4.
void LabelBoard(const BoardOrigin& origin, const char* code_owner, const char* board_name) {
  gfx::SetColor(15);
  gfx::OutTextXY(origin.x + 170, origin.y + 262, code_owner);
  gfx::OutTextXY(origin.x + 170, origin.y + 264 + gfx::TextHeight("M"), "Code");
  gfx::OutTextXY(origin.x + 97, origin.y - 7, board_name);
}

}  // namespace

void SetUpBoards() {
  // No colour is chosen when a game begins, hidden-code entry included: a
  // colour left chosen by a stopped game would be placed by a click though
  // the new palette shows no frame.
  PaletteChoice = 0;
  if (PlayWatch.game_started) PlayWatch.game_started();
  HidePointer();
  // The number of colours may have changed since the last game.
  gfx::SetViewPort(2, 19, 116, 134, false);
  gfx::ClearViewPort();
  gfx::SetViewPort(0, 0, ScreenMaxX, ScreenMaxY, true);
  DrawPalette(ColorCount);
  DrawTallies();
  gfx::SetTextStyle(gfx::SmallFont, gfx::HorizDir, 4);
  ComputerHasGuessed = 0;

  if (InDuel()) {
    ComputerBoardOrigin = BoardOrigin{kComputerBoardOrigin.x, kComputerBoardOrigin.y};
    DrawBoardFrame(ComputerBoardOrigin.x, ComputerBoardOrigin.y);
    DrawHoleMarks(ComputerBoardOrigin.x, ComputerBoardOrigin.y);
    LabelBoard(ComputerBoardOrigin, "Your", "PC's Board");
    ShowMessage(MessageHideACode);
  }

  PlayerBoardOrigin = !InSolo() ? BoardOrigin{kPlayerBoardOriginDuel.x, kPlayerBoardOriginDuel.y}
                                : BoardOrigin{kPlayerBoardOriginSolo.x, kPlayerBoardOriginSolo.y};
  DrawBoardFrame(PlayerBoardOrigin.x, PlayerBoardOrigin.y);
  DrawHoleMarks(PlayerBoardOrigin.x, PlayerBoardOrigin.y);
  gfx::SetTextStyle(gfx::SmallFont, gfx::HorizDir, 4);
  LabelBoard(PlayerBoardOrigin, "PC's", "Your Board");

  CurrentRow = 1;
  PaletteChoice = 0;
  for (int h = 1; h <= 5; ++h) {
    HoleFilled[h] = 0;
    PlayerGuess[h] = HoleNotSet;
  }
  // The day's code: the run's first game draws its code from the day's
  // seed afresh, whatever the player drew before (a Random hidden code), so
  // that it depends on the day and the settings alone.
  if (plat::Settings().daily && !DailyCodeDrawn) {
    rtl::SetRandSeed(plat::Settings().seed);
    DailyCodeDrawn = 1;
  }
  for (int h = 1; h <= HoleCount; ++h) ComputerCode[h] = static_cast<PegValue>(rtl::Random(ColorCount) + 1);
  bool challenged = HideChallengeCode();
  if (plat::IsListened())
    plat::Tell(plat::Told::GameStart, std::to_string(HoleCount) + " " + std::to_string(ColorCount) +
                                          (InDuel() ? " duel" : " solo") + (challenged ? " challenge" : ""));

  // The code lies hidden under grey pegs marked "?".
  for (int16_t h = 1; h <= HoleCount; ++h) {
    DrawPegAt(PlayerBoardOrigin.x, PlayerBoardOrigin.y, HiddenCodeRow, h, NoPeg);
    int16_t x, y;
    PegPosition(PlayerBoardOrigin.x, PlayerBoardOrigin.y, HiddenCodeRow, h, x, y);
    gfx::OutTextXY(x, y + 2, "?");
  }
  ShowPointer();
  MovePointerTo(kOnOk.x, kOnOk.y);
}

void TellScoredRow(bool computer, int16_t row, const Code& guess, int16_t score) {
  rec::NoteRowPlayed();  // the window keeps a run as its last once it has played a row
  if (!plat::IsListened()) return;
  std::string text = std::to_string(row);
  for (int h = 1; h <= HoleCount; ++h) text += " " + std::to_string(guess[h]);
  text += " " + std::to_string(score / 10) + " " + std::to_string(score % 10);
  plat::Tell(computer ? plat::Told::ComputerRow : plat::Told::PlayerRow, text);
}

void RandomCode(int16_t origin_x, int16_t origin_y, int16_t row) {
  for (int h = 1; h <= 5; ++h) ScratchCode[h] = HoleUnused;
  HidePointer();
  for (int16_t h = 1; h <= HoleCount; ++h) {
    auto v = static_cast<PegValue>(rtl::Random(ColorCount) + 1);
    ScratchCode[h] = v;
    DrawPegAt(origin_x, origin_y, row, h, v);
  }
  MovePointerTo(kOnOk.x, kOnOk.y);
  ShowPointer();
}
