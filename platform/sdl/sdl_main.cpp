// The desktop game: the command line and two settings from the environment,
// one program run, then the window and SDL are put away.
#include <cstdio>
#include <cstdlib>

#include "platform/program.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_replay.h"
#include "platform/sdl/sdl_settings.h"

// For the sanitizer build: the session bus library SDL uses keeps a buffer
// until the process ends, which the leak checker would count against the game.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

int main(int argc, char** argv) {
  sdlbk::NoteProcessStart();
  plat::RunSettings settings;
  // Every argument belongs to the game, which takes any at all to mean keyboard mode.
  for (int i = 1; i < argc; ++i) settings.args.emplace_back(argv[i]);
  sdlset::SeedChoice seed = sdlset::ParseSeed(std::getenv("CODEFERRET_SEED"));
  if (!seed.complaint.empty()) std::fprintf(stderr, "codeferret: %s\n", seed.complaint.c_str());
  if (seed.value >= 0) {
    settings.has_seed = true;
    settings.seed = static_cast<uint32_t>(seed.value);
  }
  sdlset::Choice mouse = sdlset::ParseNoMouse(std::getenv("CODEFERRET_NO_MOUSE"));
  if (!mouse.complaint.empty()) std::fprintf(stderr, "codeferret: %s\n", mouse.complaint.c_str());
  settings.mouse_installed = mouse.value != 0;
  if (int refused = sdlbk::SetUpRecordAndReplay(settings)) return refused;
  if (!sdlbk::OpenTrace()) return 2;
  int code = plat::RunProgram(settings);
  sdlbk::CloseDisplay();
  sdlbk::CloseTrace();
  // A signal caught after the program's last wait still ends the run as one.
  if (sdlbk::CaughtSignal() != 0) code = sdlbk::QuitStatus();
  return code;
}
