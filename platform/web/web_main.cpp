// The game in a web page: the query string's settings, one program run, then
// the page shows how it ended.
#include "platform/announce.h"
#include "game/coach.h"
#include "platform/program.h"
#include "platform/web/web_glue.h"

namespace {

// The page reviews each finished game under the picture (web/coach.js), in
// a worker of its own so the game never waits for it.
void TellPageGameStarted() { cf_js_coach_game_started(); }
void TellPageGameEnded(const PlayedGame& game) { cf_js_coach_game_ended(PlayedGameText(game).c_str()); }

}  // namespace

int main() {
  plat::RunSettings settings;
  uint32_t seed = 0;
  if (cf_js_seed(&seed) != 0) {
    settings.has_seed = true;
    settings.seed = seed;
  }
  plat::ListenToGame(cf_js_told);
  // Any argument at all selects keyboard mode.
  if (cf_js_keyboard() != 0) settings.args.emplace_back("keyboard");
  settings.expert_opponent = cf_js_expert_opponent() != 0;
  StartWatchingGames(TellPageGameStarted, TellPageGameEnded);
  int code = plat::RunProgram(settings);
  cf_js_ended(code);
  return code;
}
