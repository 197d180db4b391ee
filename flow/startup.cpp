#include "flow/startup.h"

#include "draw/graphics_startup.h"
#include "flow/challenge_game.h"
#include "game/state.h"
#include "input/pointer.h"
#include "platform/graphics/graph.h"
#include "platform/run/runtime.h"
#include "screens/main_screen.h"
#include "screens/title_screen.h"

void GraphicsStartup() {
  BringUpGraphics();

  gfx::SetActivePage(0);
  gfx::ClearDevice();
  TitleScreen();  // on page 0 while colour 0 still shows black

  SetInitialSettings();
  TakeChallengeSettings();
  DrawMainScreen();
  PointerVisible = 0;
  rtl::Randomize();  // last, so that whatever runs before it repeats from run to run
}
