// The game in a web page: the query string's settings, one program run, then
// the page shows how it ended.
#include "platform/backends/web/web_glue.h"
#include "platform/run/announce.h"
#include "platform/run/program.h"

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
  int code = plat::RunProgram(settings);
  cf_js_ended(code);
  return code;
}
