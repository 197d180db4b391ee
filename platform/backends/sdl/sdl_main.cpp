// The desktop game: the command line and two settings from the environment,
// one program run, then the window and SDL are put away.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "flow/program_entry.h"
#include "platform/backends/sdl/sdl_backend.h"
#include "platform/backends/sdl/sdl_replay.h"
#include "platform/backends/sdl/sdl_settings.h"
#include "platform/recording/challenge.h"
#include "platform/recording/daily.h"
#include "platform/recording/recorder.h"
#include "platform/run/program.h"

// For the sanitizer build: the session bus library SDL uses keeps a buffer
// until the process ends, which the leak checker would count against the game.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

constexpr int kExitRecordLost = 4;

namespace {

// What codeferret --help prints; the manual page's synopsis says the same.
constexpr const char* kUsage =
    "usage: codeferret [ANYTHING]\n"
    "       codeferret --daily [ANYTHING]\n"
    "       codeferret --challenge TOKEN [ANYTHING]\n"
    "       codeferret --coach [--json] [--chart FILE.png] [RECORDING]\n"
    "       codeferret --help | --version\n"
    "\n"
    "A colour code-breaking game in a window. With no argument you play with the\n"
    "mouse. Any other argument (codeferret k, say) starts it in keyboard mode:\n"
    "the game draws its own arrow, the cursor keys and the digit keys move it,\n"
    "and Enter clicks. --daily is not such an argument: it plays the day's code\n"
    "(the same for everyone that day), with the mouse unless another argument\n"
    "asks for the keyboard. Nor is --challenge TOKEN: the first Solo game with the\n"
    "challenge's holes and colours hides the code a friend set in the web page's\n"
    "\"Challenge a friend\"; a token that does not check out is refused and the\n"
    "game starts as usual. As the first argument, --coach reviews the games of\n"
    "a recorded run (the last one when no RECORDING is named) without a window,\n"
    "and --help or --version prints this text or the version; no game starts.\n"
    "\n"
    "Settings, from the environment:\n"
    "  CODEFERRET_SCALE=N      the window at N times 640x480 (1 to 16)\n"
    "  CODEFERRET_FIT=fill     fill the screen, smoothed (default: whole scales)\n"
    "  CODEFERRET_MARKS=1      a mark of its colour on every peg (F2 toggles)\n"
    "  CODEFERRET_SEED=N       the random generator's seed (0 to 4294967295)\n"
    "  CODEFERRET_DAILY=1      play the day's code, as --daily\n"
    "  CODEFERRET_OPPONENT=expert  the computer breaks your code with a strong\n"
    "                          strategy in Duel (default: standard)\n"
    "  CODEFERRET_NO_MOUSE=1   play as if no mouse were installed (keyboard mode)\n"
    "  CODEFERRET_RECORD=FILE  record the session as a script for codeferret-headless\n"
    "  CODEFERRET_REPLAY=FILE  watch a recorded session; a key, click or mouse move\n"
    "                          stops it and hands you the game\n"
    "  CODEFERRET_TRACE_FIRST_FRAME=1  frame timings on standard error\n"
    "  CODEFERRET_TRACE_WAITS=FILE  a line in FILE at each wait for input and\n"
    "                          each slip of the clock (for the window checks)\n"
    "\n"
    "Files:\n"
    "  CODEFERR.HLP            the help file, read from the folder the game is\n"
    "                          started in, or, when that has none, from\n"
    "                          ../share/codeferret beside the executable's folder\n"
    "  ~/.config/codeferret/window  the window's scale, full screen, fit and marks,\n"
    "                          and opponent = expert if you write it there\n"
    "                          ($XDG_CONFIG_HOME/codeferret/ when set)\n"
    "  ~/.local/state/codeferret/last-run  the last run that played a row, for --coach\n"
    "                          ($XDG_STATE_HOME/codeferret/ when set)\n"
    "\n"
    "See codeferret(6).\n";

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

}  // namespace

int main(int argc, char** argv) {
  plat::SetProgramEntry(ProgramMain);
  if (argc >= 2 && std::strcmp(argv[1], "--coach") == 0) return RunCoach(argv);
  // Asked as the first argument, these two print and end; nothing is opened.
  if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::fputs("codeferret " CODEFERRET_VERSION "\n", stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  sdlbk::NoteProcessStart();
  plat::RunSettings settings;
  // Every other argument belongs to the game, which takes any at all to mean keyboard mode.
  // --daily is the one taken out: the day's code, with the mouse.
  bool daily_asked = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--daily") {
      daily_asked = true;
      continue;
    }
    // --challenge TOKEN, taken out too: a friend's code to break.
    if (std::string(argv[i]) == "--challenge" && i + 1 < argc) {
      std::string why;
      if (challenge::ReadToken(argv[++i], &why))
        settings.challenge = argv[i];
      else
        std::fprintf(stderr, "codeferret: --challenge %s: %s; an ordinary game starts\n",
                     sdlset::Quote(argv[i]).c_str(), why.c_str());
      continue;
    }
    settings.args.emplace_back(argv[i]);
  }
  sdlset::SeedChoice seed = sdlset::ParseSeed(std::getenv("CODEFERRET_SEED"));
  if (!seed.complaint.empty()) std::fprintf(stderr, "codeferret: %s\n", seed.complaint.c_str());
  if (seed.value >= 0) {
    settings.has_seed = true;
    settings.seed = static_cast<uint32_t>(seed.value);
  }
  sdlset::Choice daily_choice = sdlset::ParseDaily(std::getenv("CODEFERRET_DAILY"));
  if (!daily_choice.complaint.empty())
    std::fprintf(stderr, "codeferret: %s\n", daily_choice.complaint.c_str());
  if (daily_asked || daily_choice.value == 1) {
    // The day's seed, of the player's own calendar day, wins over
    // CODEFERRET_SEED; the first game's code depends on the day and the
    // settings alone.
    settings.has_seed = true;
    settings.seed = daily::SeedOf(daily::TodayLocal());
    settings.daily = true;
  }
  sdlset::Choice mouse = sdlset::ParseNoMouse(std::getenv("CODEFERRET_NO_MOUSE"));
  if (!mouse.complaint.empty()) std::fprintf(stderr, "codeferret: %s\n", mouse.complaint.c_str());
  settings.mouse_installed = mouse.value != 0;
  sdlbk::LoadWindowPrefs();
  // CODEFERRET_OPPONENT=expert: the computer guesses with the strong code-breaker in Duel;
  // without it, as the settings file says (opponent = expert), standard unless set.
  settings.expert_opponent = sdlbk::StoredPrefs().expert;
  if (const char* opponent = std::getenv("CODEFERRET_OPPONENT"); opponent && *opponent) {
    settings.expert_opponent = std::string(opponent) == "expert";
    if (!settings.expert_opponent && std::string(opponent) != "standard")
      std::fprintf(
          stderr,
          "codeferret: CODEFERRET_OPPONENT=%s is not expert or standard; playing the standard opponent\n",
          sdlset::Quote(opponent).c_str());
  }
  if (int refused = sdlbk::SetUpRecordAndReplay(settings)) return refused;
  if (!sdlbk::OpenTrace()) return 2;
  int code = plat::RunProgram(settings);
  sdlbk::CloseDisplay();
  sdlbk::CloseTrace();
  // A signal caught after the program's last wait still ends the run as one.
  if (sdlbk::CaughtSignal() != 0) code = sdlbk::QuitStatus();
  // A recording that could not be written to the end ends the run as the
  // runner's does (exit code 4), once the game has been played out.
  if (sdlbk::RecordingAsked() && !rec::WriteError().empty()) {
    if (rec::TakeNewWriteError()) std::fprintf(stderr, "codeferret: %s\n", rec::WriteError().c_str());
    if (code == 0) code = kExitRecordLost;
  }
  return code;
}
