#include "flow/player_turn.h"

#include "dialogs/message_box.h"
#include "dialogs/score_explanation.h"
#include "draw/board.h"
#include "draw/palette_panel.h"
#include "flow/game_setup.h"
#include "game/play_watch.h"
#include "game/scoring.h"
#include "game/state.h"
#include "help/help_viewer.h"
#include "input/cursor_places.h"
#include "input/pointer.h"
#include "input/regions.h"
#include "input/screen_places.h"
#include "platform/run/announce.h"

namespace {

bool TurnDone;

// An earlier row is copied whole into the current one; a click on the
// current row puts the chosen entry into the hole under the pointer, and the
// choice stays for the next hole. Later rows, and the current row with
// nothing chosen, do nothing.
void ClickRow(int16_t row) {
  const BoardOrigin& board = PlayerBoardOrigin;
  if (row < CurrentRow) {
    PlayerGuess = GuessHistory[row];
    HidePointer();
    for (int16_t h = 1; h <= HoleCount; ++h) {
      HoleFilled[h] = 1;
      DrawPegAt(board.x, board.y, CurrentRow, h, PlayerGuess[h]);
    }
    ShowPointer();
    if (plat::IsListened())
      plat::Tell(plat::Told::CodeShown, "row " + std::to_string(CurrentRow) + " " + PegsText(PlayerGuess));
  } else if (row == CurrentRow && PaletteChoice != 0) {
    int16_t h = BoardHoleUnderPointer();
    int16_t v = PaletteChoice > ColorCount ? NoPeg : PaletteChoice;
    HidePointer();
    DrawPegAt(board.x, board.y, CurrentRow, h, v);
    ShowPointer();
    PlayerGuess[h] = static_cast<PegValue>(v);
    HoleFilled[h] = 1;
    TellPegPlaced(CurrentRow, h, v);
  }
}

void SubmitGuess() {
  for (int h = 1; h <= HoleCount; ++h) {
    if (!HoleFilled[h]) {
      ShowMessage(MessageEmptyHole);  // everything stays as it was
      return;
    }
  }
  MarkPaletteChoice(static_cast<uint8_t>(PaletteChoice), false);
  PaletteChoice = 0;
  HighlightRow(CurrentRow);  // takes the row marker away
  int16_t s = ScoreGuess(PlayerGuess, ComputerCode);
  DrawScore(PlayerBoardOrigin.x, PlayerBoardOrigin.y, CurrentRow, s);
  TellScoredRow(false, CurrentRow, PlayerGuess, s);
  GuessHistory[CurrentRow] = PlayerGuess;
  if (PlayWatch.row_scored) PlayWatch.row_scored(PlayerGuess, s);
  TurnDone = true;
  if (s == HoleCount * 10) {
    GameOver = 1;
    ShowMessage(GameUndecided ? MessagePlayerWon : MessageFoundAfterComputer);
  }
  for (int h = 1; h <= 5; ++h) {
    HoleFilled[h] = 0;
    PlayerGuess[h] = HoleNotSet;
  }
}

// In Duel the computer's last guess is explained, with lines on its board
// once it has guessed; MatchPairs still describes that guess, because the
// computer's turn scores it last.
void ExplainScore() {
  if (InDuel() && ComputerHasGuessed && GameUndecided) {
    bool lines = MatchPairs.count > 0;
    if (lines) DrawMatchLines();
    ShowMessage(MessageScoreExplained);
    if (lines) DrawMatchLines();  // exclusive-or: removes them
  } else if (InSolo()) {
    ShowMessage(MessageScoreExplained);
  } else {
    ShowMessage(MessageNoScoreYet);
  }
}

}  // namespace

void PlayerTurn() {
  TurnDone = false;
  HighlightRow(CurrentRow);
  MovePointerTo(kOnOk.x, kOnOk.y);
  PaletteChoice = 0;

  while (!GameOver && !QuitRequested && !TurnDone) {
    WaitForClick();
    LastRegion = HitTest();
    switch (LastRegion) {
      case RegionPalette:
        ChoosePaletteEntryUnderPointer();
        break;
      case RegionOK:
        SubmitGuess();
        break;
      case RegionExit:
        QuitRequested = 1;
        break;
      case RegionRandom:
        for (int h = 1; h <= 5; ++h) HoleFilled[h] = 1;
        RandomCode(PlayerBoardOrigin.x, PlayerBoardOrigin.y, CurrentRow);
        PlayerGuess = ScratchCode;
        if (plat::IsListened())
          plat::Tell(plat::Told::CodeShown,
                     "row " + std::to_string(CurrentRow) + " " + PegsText(PlayerGuess));
        break;
      case RegionStart:
        GameOver = 1;
        break;  // no message, no reveal
      case RegionScore:
        ExplainScore();
        break;
      case RegionSetup:
        ShowMessage(MessageOptionsLocked);
        break;
      case RegionStop:
        GameOver = 1;
        ShowMessage(MessageGameStopped);
        break;
      case RegionHelp:
        HelpViewer();
        break;
      default:
        if (LastRegion >= 1 && LastRegion <= MaxRows) ClickRow(LastRegion);
        break;  // no region, the hidden-code row, the setup bar
    }
  }
}
