// The desktop game: the command line and two settings from the environment,
// one program run, then the window and SDL are put away.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/program.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_replay.h"
#include "platform/sdl/sdl_settings.h"

// For the sanitizer build: the session bus library SDL uses keeps a buffer
// until the process ends, which the leak checker would count against the game.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

// --coach: the coach reviews a recorded run without a window; it is a program
// of its own (it replays on the headless backend), beside this one in the
// build and in libexec/codeferret once installed.
int RunCoach(char** argv) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  for (const char* place : {"codeferret-coach", "../libexec/codeferret/codeferret-coach"}) {
    const std::filesystem::path coach = self.parent_path() / place;
    if (ec || !std::filesystem::exists(coach, ec)) continue;
    execv(coach.c_str(), argv);
    std::fprintf(stderr, "codeferret: cannot start %s: %s\n", coach.c_str(), std::strerror(errno));
    return 1;
  }
  std::fprintf(stderr, "codeferret: the coach (codeferret-coach) is not installed beside the game\n");
  return 1;
}

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--coach") == 0) return RunCoach(argv);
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
  // CODEFERRET_OPPONENT=expert: the computer guesses with the strong code-breaker in Duel.
  if (const char* opponent = std::getenv("CODEFERRET_OPPONENT"); opponent && *opponent) {
    settings.expert_opponent = std::string(opponent) == "expert";
    if (!settings.expert_opponent && std::string(opponent) != "standard")
      std::fprintf(
          stderr,
          "codeferret: CODEFERRET_OPPONENT=%s is not expert or standard; playing the standard opponent\n",
          sdlset::Quote(opponent).c_str());
  }
  if (int refused = sdlbk::SetUpRecordAndReplay(settings)) return refused;
  int code = plat::RunProgram(settings);
  sdlbk::CloseDisplay();
  // A signal caught after the program's last wait still ends the run as one.
  if (sdlbk::CaughtSignal() != 0) code = sdlbk::QuitStatus();
  return code;
}
