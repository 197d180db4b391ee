// The game in a web page: the query string's settings, one program run, then
// the page shows how it ended.
#include "platform/announce.h"
#include "platform/program.h"
#include "platform/web/web_glue.h"

int main() {
  plat::RunSettings settings;
  uint32_t seed = 0;
  if (cf_js_seed(&seed) != 0) {
    settings.has_seed = true;
    settings.seed = seed;
  }
  settings.daily = settings.has_seed && cf_js_daily() != 0;
  plat::ListenToGame(cf_js_told);
  // Any argument at all selects keyboard mode.
  if (cf_js_keyboard() != 0) settings.args.emplace_back("keyboard");
  settings.expert_opponent = cf_js_expert_opponent() != 0;
  int code = plat::RunProgram(settings);
  cf_js_ended(code);
  return code;
}
