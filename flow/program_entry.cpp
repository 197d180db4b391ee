#include "flow/program_entry.h"

#include "draw/graphics_startup.h"
#include "game/state.h"
#include "input/pointer.h"
#include "input/regions.h"
#include "platform/graph.h"
#include "platform/program.h"

// Waits for clicks until a game is started or the player leaves. Every other
// region only gives the hit test's beep.
void OptionsLoop() {
  while (!QuitRequested && !GameStarted) {
    WaitForClick();
    LastRegion = HitTest();
    switch (LastRegion) {
      case RegionExit:
        QuitRequested = 1;
        break;
      default:
        break;
    }
  }
}

void ProgramMain() {
  ClearGameState();
  ClearInputState();

  GraphicsStartup();
  QuitRequested = 0;
  MovePointerTo(580, 110);  // on START Game
  ShowPointer();

  while (!QuitRequested) {
    GameStarted = 0;
    while (!GameStarted && !QuitRequested) OptionsLoop();
    GameOver = 0;
  }

  gfx::CloseGraph();
}
