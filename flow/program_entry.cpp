#include "flow/program_entry.h"

#include "dialogs/message_box.h"
#include "draw/graphics_startup.h"
#include "flow/computer_turn.h"
#include "flow/game_setup.h"
#include "flow/player_turn.h"
#include "flow/startup.h"
#include "game/coach.h"
#include "game/play_watch.h"
#include "game/state.h"
#include "help/help_viewer.h"
#include "input/cursor_places.h"
#include "input/mouse.h"
#include "input/pointer.h"
#include "input/regions.h"
#include "input/screen_places.h"
#include "platform/graphics/graph.h"
#include "platform/run/announce.h"
#include "platform/run/program.h"
#include "screens/closing_screen.h"
#include "screens/title_screen.h"

// Only EXIT to DOS, Setup, Help and START Game act between games; every other
// region only gives the hit test's beep.
void OptionsLoop() {
  while (!QuitRequested && !GameStarted) {
    WaitForClick();
    LastRegion = HitTest();
    switch (LastRegion) {
      case RegionExit:
        QuitRequested = 1;
        break;
      case RegionSetup:
        ShowMessage(MessageSetupDialog);
        break;
      case RegionHelp:
        HelpViewer();
        break;
      case RegionStart:
        GameStarted = 1;
        SetUpBoards();
        GameUndecided = 1;
        break;
      default:
        break;
    }
  }
}

// Nobody found a code in ten rows (MessageOutOfRows), or the computer had found the
// player's and the player kept on trying (MessageOutOfRowsAfterComputer).
void OutOfTurns() {
  GameOver = 1;
  ShowMessage(GameUndecided ? MessageOutOfRows : MessageOutOfRowsAfterComputer);
}

// A listener (the web page's coach) hears each game begin and, once it is
// over, the whole game.
void TellGameBegun() { plat::Tell(plat::Told::GameBegun, ""); }
void TellGameReview(const PlayedGame& game) { plat::Tell(plat::Told::GameReview, PlayedGameText(game)); }

void ProgramMain() {
  if (plat::IsListened()) StartWatchingGames(TellGameBegun, TellGameReview);
  ClearGameState();
  ClearInputState();
  if (plat::IsListened()) CursorWatcher = TellCursorPlace;

  GraphicsStartup();
  QuitRequested = 0;
  WelcomeScreen(MousePresent ? WelcomeForMouse : WelcomeForKeyboard);
  ClearBoardArea();
  MovePointerTo(kOnStartGame.x, kOnStartGame.y);
  ShowPointer();

  while (!QuitRequested) {
    GameStarted = 0;
    while (!GameStarted && !QuitRequested) OptionsLoop();
    GameOver = 0;
    while (!GameOver && !QuitRequested) {
      PlayerTurn();
      if (QuitRequested || GameOver) continue;
      if (GameUndecided) ComputerTurn();  // returns at once in Solo
      if (GameOver) continue;             // the player declined to keep on trying
      CurrentRow = static_cast<int16_t>(CurrentRow + 1);
      if (CurrentRow > MaxRows) OutOfTurns();
    }
    if (GameStarted && PlayWatch.game_ended) PlayWatch.game_ended();
  }

  gfx::CloseGraph();  // back to the text screen
  ClosingScreen();
}
