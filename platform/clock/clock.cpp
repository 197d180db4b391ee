#include "platform/clock/clock.h"

#include <algorithm>

#include "platform/backends/backend.h"

namespace plat {
namespace {

// The program clock: where the last wait left it, in backend time.
int64_t g_program_ms = 0;
bool g_screen_changed = true;
uint64_t g_picture_changes = 0;
int64_t g_last_present_ms = INT64_MIN / 2;
ClockSlipObserver g_slip_observer = nullptr;

// Frames go out at most this often while the program is busy; a wait that
// blocks for input always presents first. Short enough that every peg of a
// row, each with its 10 ms click, reaches the screen on its own.
constexpr int64_t kFramePeriodMs = 4;

void PresentIfChanged(bool force, int64_t real_now) {
  if (!g_screen_changed) return;
  if (!force && real_now - g_last_present_ms < kFramePeriodMs) return;
  g_screen_changed = false;
  g_last_present_ms = real_now;
  backend::Present();
}

}  // namespace

// How far the real clock may run ahead of the program's before the program
// clock follows it: a delay that wakes a little late keeps its exact length,
// while time spent computing between two waits is counted as it passes.
constexpr int64_t kLagToleranceMs = 10;
// A delay that woke later than that (a busy machine) keeps its length too
// while the sound device has not yet played as far as its end, which tones
// are laid ahead of: then how late it woke is carried, and only running
// beyond the tolerance on top of it, or a device that has caught up, moves
// the clock on.
int64_t g_carried_late_ms = 0;

namespace {
// The program's clock takes the real time, late_ms after its schedule.
void Slip(int64_t real_now, int64_t late_ms) {
  g_program_ms = real_now;
  g_carried_late_ms = 0;
  if (g_slip_observer) g_slip_observer(real_now, late_ms);
}
}  // namespace

int64_t NowMs() {
  int64_t real_now = backend::RealNowMs();
  int64_t behind = real_now - g_program_ms;
  if (behind > kLagToleranceMs + g_carried_late_ms ||
      (behind > kLagToleranceMs && !backend::ToneStillInTime(g_program_ms))) {
    Slip(real_now, behind);
  } else if (real_now < g_program_ms - 1000) {
    g_program_ms = real_now;
  }
  return g_program_ms;
}

void SetClockSlipObserver(ClockSlipObserver observer) { g_slip_observer = observer; }

void PresentNow() {
  backend::PumpEvents();
  PresentIfChanged(true, backend::RealNowMs());
}

void MarkScreenChanged() {
  g_screen_changed = true;
  ++g_picture_changes;
}
void MarkCursorMoved() { g_screen_changed = true; }
uint64_t PictureChanges() { return g_picture_changes; }
bool ScreenChanged() { return g_screen_changed; }

void ResetClock() {
  g_program_ms = backend::RealNowMs();
  g_carried_late_ms = 0;
  g_screen_changed = true;
  g_last_present_ms = INT64_MIN / 2;
}

bool WaitUntil(const std::function<bool()>& ready, int64_t deadline_ms) {
  for (;;) {
    backend::PumpEvents();
    int64_t real_now = backend::RealNowMs();
    if (ready()) {
      PresentIfChanged(false, real_now);
      g_program_ms = std::max(g_program_ms, real_now);
      g_carried_late_ms = 0;
      return true;
    }
    if (deadline_ms != kForever && real_now >= deadline_ms) {
      int64_t late_ms = real_now - deadline_ms;
      // Behind the real clock after a late wake, a delay can end at once; it
      // still shows what was drawn before it, as one that lasted would.
      PresentIfChanged(g_carried_late_ms > 0 || late_ms > kLagToleranceMs, real_now);
      // A delay that wakes a little late still ends, on the program's clock,
      // at its deadline, so tones and pauses chain without drift.
      if (late_ms <= kLagToleranceMs) {
        g_program_ms = deadline_ms;
        g_carried_late_ms = 0;
      } else if (backend::ToneStillInTime(deadline_ms)) {
        g_program_ms = deadline_ms;
        g_carried_late_ms = late_ms;
      } else {
        Slip(real_now, late_ms);
      }
      return false;
    }
    int64_t wake = deadline_ms;
    if (deadline_ms == kForever) {
      PresentIfChanged(true, real_now);
    } else {
      PresentIfChanged(false, real_now);
      if (g_screen_changed) wake = std::min(wake, g_last_present_ms + kFramePeriodMs);
    }
    backend::BlockUntil(wake);
  }
}

}  // namespace plat
