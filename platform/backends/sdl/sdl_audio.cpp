// The speaker: a square wave laid out on the audio device's sample clock by
// the program's own times, a short latency ahead of what the device plays.
// The device is opened beside the first frame, not before it, and closed
// again once the speaker has been silent a moment: an open device, even one
// given silence, wakes its thread for every buffer. A thread of the game's
// own opens and closes it, so that neither holds the program up; the first
// tone after a silence waits in the timeline until the device plays it.
#include <SDL.h>
#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <initializer_list>
#include <mutex>

#include "platform/backends/backend.h"
#include "platform/backends/sdl/sdl_backend.h"
#include "platform/backends/tone_timeline.h"
#include "platform/clock/clock.h"

namespace {

constexpr int kRateHz = 48000;       // 48 samples to the millisecond, so every ms boundary is a sample
constexpr int kBufferSamples = 480;  // 10 ms
// Far enough ahead of the device that a change made now is not already past,
// near enough that a click still sounds at once; the timeline keeps further
// ahead if the device turns out to take bigger bites.
constexpr int kLatencySamples = 30 * kRateHz / 1000;
constexpr int16_t kAmplitude = 2500;  // about a thirteenth of full scale: a modest beep
constexpr int kFlushLimitMs = 400;
// How long the speaker stays silent before the device is closed: longer than
// any pause inside one of the game's sounds or between the title's ticks.
constexpr int64_t kIdleCloseMs = 1000;

enum class Device { Closed, Opening, Open, Closing, None };

std::mutex g_mutex;  // the timeline and everything below; the device's thread takes it too
std::condition_variable g_wake;
tone::Timeline g_timeline;
Device g_state = Device::Closed;
bool g_wanted = false;  // a tone waits for the device
bool g_quit = false;
bool g_started = false;
int64_t g_last_change_ms = 0;
int g_opens = 0;
// An SDL thread, so that SDL frees what it keeps for each thread when it ends.
SDL_Thread* g_manager = nullptr;
SDL_AudioDeviceID g_device = 0;  // only the manager touches it while it runs

void FillAudio(void*, Uint8* stream, int len) {
  std::lock_guard<std::mutex> lock(g_mutex);
  tone::Render(g_timeline, reinterpret_cast<int16_t*>(stream), len / static_cast<int>(sizeof(int16_t)));
}

bool OpenDevice() {
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "codeferret: no sound (%s)\n", SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = kRateHz;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kBufferSamples;
  want.callback = FillAudio;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware takes, and the
  // timeline can count in 48 kHz mono samples.
  g_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (g_device == 0) {
    std::fprintf(stderr, "codeferret: no sound (%s)\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

// The manager: opens the device at start and whenever a tone waits for it,
// closes it once the speaker has been silent for kIdleCloseMs. It never calls
// SDL while it holds the lock, which the device's thread takes inside SDL's.
int SDLCALL Manage(void*) {
  std::unique_lock<std::mutex> lock(g_mutex);
  bool first = true;
  while (!g_quit) {
    if (g_state == Device::Closed && (g_wanted || first)) {
      first = false;
      g_state = Device::Opening;
      lock.unlock();
      bool ok = OpenDevice();
      lock.lock();
      if (!ok) {
        // No sound device: the game plays silent, and nobody looks again.
        g_state = Device::None;
        tone::Reset(g_timeline, kRateHz, kLatencySamples, kAmplitude);
        continue;
      }
      int64_t now = backend::RealNowMs();
      tone::Restart(g_timeline, now);
      g_state = Device::Open;
      g_wanted = false;
      g_last_change_ms = std::max(g_last_change_ms, now);
      ++g_opens;
      lock.unlock();
      SDL_PauseAudioDevice(g_device, 0);
      lock.lock();
      continue;
    }
    if (g_state == Device::Open) {
      int64_t silent_ms = backend::RealNowMs() - g_last_change_ms;
      if (tone::Drained(g_timeline) && silent_ms >= kIdleCloseMs) {
        g_state = Device::Closing;
        lock.unlock();
        SDL_CloseAudioDevice(g_device);
        g_device = 0;
        lock.lock();
        g_state = Device::Closed;
        continue;
      }
      g_wake.wait_for(lock, std::chrono::milliseconds(std::max<int64_t>(kIdleCloseMs - silent_ms, 20)));
      continue;
    }
    g_wake.wait(lock);
  }
  return 0;
}

}  // namespace

namespace sdlbk {

void OpenAudio() {
  if (g_started) return;
  g_started = true;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_quit = false;
    tone::Reset(g_timeline, kRateHz, kLatencySamples, kAmplitude);
  }
  // The ending signals go to the main thread, whose wait they have to wake:
  // the sound threads (this one and SDL's, which it starts) block them.
  sigset_t ending, before;
  sigemptyset(&ending);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&ending, sig);
  pthread_sigmask(SIG_BLOCK, &ending, &before);
  g_manager = SDL_CreateThread(Manage, "codeferret sound", nullptr);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  if (!g_manager) {
    std::fprintf(stderr, "codeferret: no sound (%s)\n", SDL_GetError());
    std::lock_guard<std::mutex> lock(g_mutex);
    g_state = Device::None;
  }
}

void ResetAudio() {
  std::lock_guard<std::mutex> lock(g_mutex);
  tone::Reset(g_timeline, kRateHz, kLatencySamples, kAmplitude);
}

void FlushAudio() {
  for (int waited_ms = 0; waited_ms < kFlushLimitMs; waited_ms += 5) {
    {
      std::lock_guard<std::mutex> lock(g_mutex);
      if (!g_started || g_state == Device::None || tone::Drained(g_timeline)) break;
    }
    SDL_Delay(5);
  }
}

void CloseAudio() {
  if (!g_started) return;
  if (!g_manager) {
    g_started = false;
    return;
  }
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_quit = true;
  }
  g_wake.notify_all();
  SDL_WaitThread(g_manager, nullptr);
  g_manager = nullptr;
  if (g_device != 0) SDL_CloseAudioDevice(g_device);
  g_device = 0;
  if (SDL_WasInit(SDL_INIT_AUDIO) != 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_started = false;
  g_state = Device::Closed;
}

int64_t SoundLaidToSample() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_timeline.last_sample;
}

int AudioOpenCount() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_opens;
}

}  // namespace sdlbk

namespace backend {

void SetTone(int freq_hz, int64_t time_ms) {
  if (!g_started) sdlbk::OpenAudio();
  bool wake = false;
  int64_t held_samples = 0;
  int64_t now_ms = 0;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_state == Device::None) return;
    // Silence where nothing sounds or waits to sound changes nothing, and
    // must not open a closed device.
    if (freq_hz == 0 && g_state != Device::Open && tone::Drained(g_timeline)) return;
    held_samples = tone::AddChange(g_timeline, freq_hz, time_ms);
    now_ms = backend::RealNowMs();
    g_last_change_ms = now_ms;
    if (g_state != Device::Open) {
      g_wanted = true;
      wake = true;
    }
  }
  if (wake) g_wake.notify_all();
  if (held_samples > 0) sdlbk::TraceToneShift(now_ms, held_samples);
}

bool ToneStillInTime(int64_t time_ms) {
  std::lock_guard<std::mutex> lock(g_mutex);
  // A closed device, or a silence with nothing to play, lays the next change
  // afresh; else one buffer to spare, which the device may take meanwhile.
  if (g_state != Device::Open || tone::Drained(g_timeline)) return true;
  return tone::SampleAt(g_timeline, time_ms) >= g_timeline.playhead + kBufferSamples;
}

void BeginRun() {
  sdlbk::ResetAudio();
  sdlbk::ResetInput();
}

void EndRun() {
  // A run cut short in the middle of a tone ends it; the last tones are still
  // ahead of the device, and a run that ends right after a click should
  // still be heard.
  SetTone(0, plat::NowMs());
  sdlbk::FlushAudio();
}

}  // namespace backend
