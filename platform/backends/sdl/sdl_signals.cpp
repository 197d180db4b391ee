// SIGTERM, SIGINT and SIGHUP end the game as a closed window does, through
// the program's own exit (sound stopped, files closed), but with the status
// 128 + the signal's number, so that an interrupted run does not look like
// one that ended well.
#include <SDL.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <initializer_list>

#include "platform/backends/sdl/sdl_backend.h"

namespace {

volatile sig_atomic_t g_signal = 0;
volatile sig_atomic_t g_end_at_once = 0;
struct sigaction g_ours {};
// SDL's own handlers, which turn SIGINT and SIGTERM into a quit event at the
// next pump of the event queue and so wake a wait in it.
struct sigaction g_sdl_int {};
struct sigaction g_sdl_term {};

bool IsFunction(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler != SIG_DFL &&
         action.sa_handler != SIG_IGN && action.sa_handler != nullptr;
}

void OnSignal(int sig) {
  if (g_signal == 0) g_signal = sig;
  if (g_end_at_once) _exit(128 + sig);
  int as = sig == SIGINT ? SIGINT : SIGTERM;
  const struct sigaction& sdl = sig == SIGINT ? g_sdl_int : g_sdl_term;
  if (IsFunction(sdl)) {
    sdl.sa_handler(as);
    // It puts itself back on its signal; ours goes back on top.
    sigaction(as, &g_ours, nullptr);
  }
}

// SDL shows a message box in a child process of its own: one started while
// signals end the game at once goes with the game.
void OnFork() {
  if (g_end_at_once) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1) _exit(128 + SIGKILL);  // the game ended before the line above
  }
}

}  // namespace

namespace sdlbk {

void CatchSignals() {
  static bool fork_handled = false;
  if (!fork_handled) pthread_atfork(nullptr, nullptr, OnFork);
  fork_handled = true;
  g_ours.sa_handler = OnSignal;
  sigemptyset(&g_ours.sa_mask);
  g_ours.sa_flags = 0;  // no restart: a wait in the event queue wakes up
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction before {};
    sigaction(sig, nullptr, &before);
    // A signal the game was started to ignore (nohup, a background job) stays ignored.
    if ((before.sa_flags & SA_SIGINFO) == 0 && before.sa_handler == SIG_IGN) continue;
    if (sig == SIGINT) g_sdl_int = before;
    if (sig == SIGTERM) g_sdl_term = before;
    sigaction(sig, &g_ours, nullptr);
  }
}

int CaughtSignal() { return g_signal; }

int QuitStatus() { return g_signal != 0 ? 128 + g_signal : 0; }

void SetSignalsEndAtOnce(bool at_once) { g_end_at_once = at_once ? 1 : 0; }

}  // namespace sdlbk
