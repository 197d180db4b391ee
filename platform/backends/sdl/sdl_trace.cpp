// CODEFERRET_TRACE_WAITS=FILE: a line in FILE for every wait for input and
// every slip of the program's clock, written as it happens. The window checks
// read it to hand an input over only while the program waits for one (a
// click that comes while a screen is being drawn is forgotten, as on the PC)
// and to allow a longer tone only where the clock slipped or the sound
// caught up with the device.
//   wait REAL_MS INPUTS SAMPLE OPENS  blocks for input, having taken INPUTS
//                          keys and clicks, with its sound laid up to SAMPLE
//                          of the device's, opened OPENS times so far
//   slip REAL_MS LATE_MS   the clock took the real time LATE_MS late
//   shift REAL_MS SAMPLES  a tone change came after the device had played
//                          past its place: the sound under way was held
//                          SAMPLES longer, and what follows moved on as much
#include <SDL.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/backends/sdl/sdl_backend.h"
#include "platform/clock/clock.h"
#include "platform/files/plain_file.h"

namespace {

std::FILE* g_trace = nullptr;
long g_inputs_taken = 0;
long g_traced_inputs = -1;
int64_t g_traced_sample = -1;

void TraceSlip(int64_t real_ms, int64_t late_ms) {
  std::fprintf(g_trace, "slip %lld %lld\n", static_cast<long long>(real_ms), static_cast<long long>(late_ms));
  std::fflush(g_trace);
}

}  // namespace

namespace sdlbk {

bool OpenTrace() {
  const char* path = std::getenv("CODEFERRET_TRACE_WAITS");
  if (!path || !*path || g_trace) return true;
  // A new file of our own, in place at once (a trace of nothing yet is a
  // whole trace), which the checks read as it grows.
  std::string temp, why;
  int fd = plainfile::CreateOutput(path, temp, why);
  if (fd >= 0 && !plainfile::PutInPlace(fd, temp, path, why)) {
    close(fd);
    unlink(temp.c_str());
    fd = -1;
  }
  g_trace = fd >= 0 ? fdopen(fd, "w") : nullptr;
  if (!g_trace) {
    if (fd >= 0) {
      why = std::strerror(errno);
      close(fd);
    }
    std::fprintf(stderr, "CODEFERRET_TRACE_WAITS: cannot write %s: %s\n", plainfile::QuotePath(path).c_str(),
                 why.c_str());
    return false;
  }
  plat::SetClockSlipObserver(TraceSlip);
  return true;
}

void NoteInputTaken(const SDL_Event& event) {
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    ++g_inputs_taken;
  } else if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
    // A key the player presses, not the Shift or the lock that goes with it.
    SDL_Scancode code = event.key.keysym.scancode;
    bool modifier = (code >= SDL_SCANCODE_LCTRL && code <= SDL_SCANCODE_RGUI) ||
                    code == SDL_SCANCODE_NUMLOCKCLEAR || code == SDL_SCANCODE_CAPSLOCK;
    if (!modifier) ++g_inputs_taken;
  }
}

void TraceInputWait(int64_t real_ms) {
  if (!g_trace) return;
  int64_t sample = SoundLaidToSample();
  // The same wait woken by a move of the pointer or the window's own events
  // says nothing new.
  if (g_inputs_taken == g_traced_inputs && sample == g_traced_sample) return;
  g_traced_inputs = g_inputs_taken;
  g_traced_sample = sample;
  std::fprintf(g_trace, "wait %lld %ld %lld %d\n", static_cast<long long>(real_ms), g_inputs_taken,
               static_cast<long long>(sample), AudioOpenCount());
  std::fflush(g_trace);
}

void TraceToneShift(int64_t real_ms, int64_t held_samples) {
  if (!g_trace) return;
  std::fprintf(g_trace, "shift %lld %lld\n", static_cast<long long>(real_ms),
               static_cast<long long>(held_samples));
  std::fflush(g_trace);
}

void CloseTrace() {
  if (!g_trace) return;
  plat::SetClockSlipObserver(nullptr);
  std::fclose(g_trace);
  g_trace = nullptr;
}

}  // namespace sdlbk
