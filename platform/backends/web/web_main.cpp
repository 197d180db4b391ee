// The game in a web page: the query string's settings, one program run, then
// the page shows how it ended.
#include <emscripten/emscripten.h>

#include <string>

#include "flow/program_entry.h"
#include "platform/backends/web/web_glue.h"
#include "platform/recording/challenge.h"
#include "platform/run/announce.h"
#include "platform/run/program.h"

// The help file travels inside the program (made by cmake/EmbedFile.cmake);
// the page holds it among the files the program reads, before the program
// starts, so that a test can take it away first.
extern const unsigned char kHelpFileBytes[];
extern const int kHelpFileBytes_size;
namespace {
const bool kHelpFileGiven = (cf_js_keep_file("/CODEFERR.HLP", kHelpFileBytes, kHelpFileBytes_size), true);
}  // namespace

int main() {
  plat::SetProgramEntry(ProgramMain);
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
  // ?challenge=TOKEN: a friend's code, when the token checks out.
  char token[64];
  int length = cf_js_challenge(token, sizeof token);
  if (length > 0) {
    std::string why;
    if (length >= static_cast<int>(sizeof token))
      cf_js_challenge_refused("the challenge is not 18 letters and digits long: cut or changed?");
    else if (challenge::ReadToken(std::string(token, static_cast<std::size_t>(length)), &why))
      settings.challenge.assign(token, static_cast<std::size_t>(length));
    else
      cf_js_challenge_refused(why.c_str());
  }
  int code = plat::RunProgram(settings);
  cf_js_ended(code);
  return code;
}

// The page's "Challenge a friend": the token of a code, "" when it is not
// whole; the text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* cf_make_challenge(int holes, int colours, int c1, int c2, int c3,
                                                              int c4, int c5, int salt) {
  static std::string token;
  challenge::Challenge c;
  c.holes = static_cast<int16_t>(holes);
  c.colours = static_cast<int16_t>(colours);
  const int pegs[5] = {c1, c2, c3, c4, c5};
  for (int h = 0; h < 5; ++h) c.code[static_cast<std::size_t>(h)] = static_cast<int16_t>(pegs[h]);
  token = challenge::MakeToken(c, static_cast<uint8_t>(salt));
  return token.c_str();
}
