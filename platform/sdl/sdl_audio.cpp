// The speaker: a square wave laid out on the audio device's sample clock by
// the program's own times, a short latency ahead of what the device plays.
#include <SDL.h>

#include <cstdio>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/tone_timeline.h"

namespace {

constexpr int kRateHz = 48000;       // 48 samples to the millisecond, so every ms boundary is a sample
constexpr int kBufferSamples = 480;  // 10 ms
// Far enough ahead of the device that a change made now is not already past,
// near enough that a click still sounds at once; the timeline keeps further
// ahead if the device turns out to take bigger bites.
constexpr int kLatencySamples = 30 * kRateHz / 1000;
constexpr int16_t kAmplitude = 2500;  // about a thirteenth of full scale: a modest beep
constexpr int kFlushLimitMs = 400;

SDL_AudioDeviceID g_device = 0;
tone::Timeline g_timeline;

void FillAudio(void*, Uint8* stream, int len) {
  tone::Render(g_timeline, reinterpret_cast<int16_t*>(stream), len / static_cast<int>(sizeof(int16_t)));
}

}  // namespace

namespace sdlbk {

void OpenAudio() {
  if (g_device != 0) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "codeferret: no sound (%s)\n", SDL_GetError());
    return;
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
    return;
  }
  tone::Reset(g_timeline, kRateHz, kLatencySamples, kAmplitude);
  SDL_PauseAudioDevice(g_device, 0);
}

void ResetAudio() {
  if (g_device != 0) SDL_LockAudioDevice(g_device);
  tone::Reset(g_timeline, kRateHz, kLatencySamples, kAmplitude);
  if (g_device != 0) SDL_UnlockAudioDevice(g_device);
}

void FlushAudio() {
  if (g_device == 0) return;
  for (int waited_ms = 0; waited_ms < kFlushLimitMs; waited_ms += 5) {
    SDL_LockAudioDevice(g_device);
    bool drained = tone::Drained(g_timeline);
    SDL_UnlockAudioDevice(g_device);
    if (drained) break;
    SDL_Delay(5);
  }
}

void CloseAudio() {
  if (g_device == 0) return;
  SDL_CloseAudioDevice(g_device);
  g_device = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace sdlbk

namespace backend {

void SetTone(int freq_hz, int64_t time_ms) {
  if (g_device == 0) return;
  SDL_LockAudioDevice(g_device);
  tone::AddChange(g_timeline, freq_hz, time_ms);
  SDL_UnlockAudioDevice(g_device);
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
