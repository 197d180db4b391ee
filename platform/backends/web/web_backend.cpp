// The browser backend: the frame goes to a canvas, input comes from the
// page's events, the speaker plays through Web Audio on the program's own
// timeline, and the one wait loop gives the browser its thread back (through
// Asyncify) until input or the deadline comes.
#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/backends/backend.h"
#include "platform/backends/tone_timeline.h"
#include "platform/backends/web/web_glue.h"
#include "platform/clock/clock.h"
#include "platform/devices/frame.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse_driver.h"
#include "platform/graphics/peg_marks.h"

namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 350;
uint32_t g_rgba[kScreenWidth * kScreenHeight];

// The page's event queue, one event at a time.
enum EventKind { kNone = 0, kKey = 1, kChar = 2, kMove = 3, kButton = 4, kMarks = 5 };

// 48 samples to the millisecond, so every ms boundary is a sample; the page
// asks Web Audio for this rate.
constexpr int kRateHz = 48000;
// The page renders 1024 samples at a time on the page's thread: a change
// placed two of those ahead is never already past.
constexpr int kRenderSamples = 1024;
constexpr int kLatencySamples = 2 * kRenderSamples;
constexpr int16_t kAmplitude = 2500;
tone::Timeline g_timeline;
// The page has its audio from the first click or key on; changes before
// that would only pile up unheard.
bool g_audio_live = false;
int16_t g_samples[4096];

void HandleEvent(int kind, int a, int b, int c) {
  switch (kind) {
    case kKey:
      // a: the key as numbered in kbd::HostKey; b: Shift; c: Num Lock.
      if (a > 0 && a <= static_cast<int>(kbd::HostKey::Tab))
        kbd::PushKey(static_cast<kbd::HostKey>(a), b != 0, c != 0);
      break;
    case kChar:
      if (a >= 32 && a < 127) kbd::PushChar(static_cast<uint8_t>(a));
      break;
    case kMove:
      mouse::driver::HostMoveTo(a, b);
      break;
    case kButton:
      // a, b: where; c: button * 2 + pressed.
      mouse::driver::HostMoveTo(a, b);
      mouse::driver::HostButton(c >> 1, (c & 1) != 0);
      break;
    case kMarks:
      // a: 1 shows the pegs' marks, 0 hides them (?marks, F2).
      plat::SetPegMarksShown(a != 0);
      break;
    default:
      break;
  }
}

}  // namespace

// Called by the page's audio callback (between two waits of the program,
// never inside one): fills n samples in -1..1 from the timeline.
extern "C" EMSCRIPTEN_KEEPALIVE int16_t* cf_render_audio(int n) {
  if (n > static_cast<int>(sizeof g_samples / sizeof g_samples[0]))
    n = sizeof g_samples / sizeof g_samples[0];
  tone::Render(g_timeline, g_samples, n);
  return g_samples;
}

// The page's audio has started: the timeline begins at its first sample.
extern "C" EMSCRIPTEN_KEEPALIVE void cf_audio_begin() {
  g_audio_live = true;
  tone::Reset(g_timeline, kRateHz, kLatencySamples, kAmplitude);
}

// 1 while the speaker is silent with nothing left to play.
extern "C" EMSCRIPTEN_KEEPALIVE int cf_audio_drained() { return tone::Drained(g_timeline) ? 1 : 0; }

namespace backend {

bool OpenDisplay() { return cf_js_open_display() != 0; }

int64_t RealNowMs() { return static_cast<int64_t>(emscripten_get_now()); }

void PumpEvents() {
  int event[4];
  while (cf_js_next_event(event) != 0) HandleEvent(event[0], event[1], event[2], event[3]);
}

void Present() {
  // In the canvas's own byte order (red, green, blue, opaque in memory),
  // so that the page copies the frame as it is.
  uint32_t lut[16];
  plat::FramePaletteRgb(lut);
  for (uint32_t& c : lut) c = 0xff000000u | (c & 0xffu) << 16 | (c & 0xff00u) | (c >> 16 & 0xffu);
  plat::ComposeFramePixels(g_rgba, true, lut);
  cf_js_present(g_rgba, kScreenWidth, kScreenHeight);
}

void BlockUntil(int64_t deadline_ms) {
  int wait_ms = -1;  // until input
  if (deadline_ms != plat::kForever) {
    int64_t left = deadline_ms - RealNowMs();
    if (left <= 0) return;
    wait_ms = left > 1'000'000 ? 1'000'000 : static_cast<int>(left);
  }
  cf_js_wait(wait_ms);
}

bool ToneStillInTime(int64_t time_ms) {
  // Before the page has its audio, or in a silence, the next change is laid afresh;
  // else one of the page's renderings to spare.
  if (!g_audio_live || tone::Drained(g_timeline)) return true;
  return tone::SampleAt(g_timeline, time_ms) >= g_timeline.playhead + kRenderSamples;
}

void SetTone(int freq_hz, int64_t time_ms) {
  cf_js_tone(freq_hz, static_cast<double>(time_ms));
  if (!g_audio_live) return;
  // A change that comes too late holds whatever sounds at the playhead.
  bool tone_under_way =
      g_timeline.count == 0 ? g_timeline.freq_hz != 0 : tone::LastQueued(g_timeline).freq_hz != 0;
  int64_t held_samples = tone::AddChange(g_timeline, freq_hz, time_ms);
  if (held_samples > 0)
    cf_js_tone_shift(static_cast<double>(RealNowMs()), static_cast<double>(held_samples),
                     tone_under_way ? 1 : 0);
}

void ReportError(const std::string& report) {
  std::fprintf(stderr, "%s\n", report.c_str());
  cf_js_report(report.c_str());
}

void BeginRun() {
  tone::Reset(g_timeline, kRateHz, kLatencySamples, kAmplitude);
  cf_js_begin_run();
  // The page counts the clock's slips: only they may lengthen a tone or a pause.
  plat::SetClockSlipObserver([](int64_t real_ms, int64_t late_ms) {
    cf_js_clock_slip(static_cast<double>(real_ms), static_cast<double>(late_ms));
  });
}

void EndRun() { SetTone(0, plat::NowMs()); }

}  // namespace backend
