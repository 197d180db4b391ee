// The speaker's tone changes laid out on the audio stream's sample clock.
// A change at program time t plays at sample base_sample + (t - base_ms) *
// rate / 1000, so every tone and every silence lasts exactly as long as the
// program's clock says, whatever buffer sizes the device happens to ask for.
// As on the PC, where every Sound reprograms the speaker's timer, every tone
// starts its square wave afresh, high, at its own first sample: a tone that
// follows a stop at once, or another tone, is told from it by the restart.
// Plain C++ so that it can be checked without an audio device.
#pragma once

#include <algorithm>
#include <cstdint>

namespace tone {

constexpr int kQueueSize = 1024;

struct Change {
  int64_t sample;
  int freq_hz;  // 0 = silence
};

struct Timeline {
  int rate_hz = 48000;
  int64_t latency_samples = 0;
  int16_t amplitude = 0;
  bool anchored = false;
  int64_t base_ms = 0;
  int64_t base_sample = 0;
  int64_t playhead = 0;     // the next sample the device will be given
  int64_t last_sample = 0;  // where the last change was laid: the end of what is laid so far
  Change queue[kQueueSize];
  int head = 0;
  int count = 0;
  int freq_hz = 0;  // what sounds at the playhead
  // Where in its cycle the wave is, in 1/rate_hz of a cycle: whole numbers,
  // so sample i of a tone is high exactly when i * freq_hz mod rate_hz is
  // below half the rate, however long the tone.
  uint32_t phase = 0;
  uint32_t phase_step = 0;
};

inline void Reset(Timeline& tl, int rate_hz, int64_t latency_samples, int16_t amplitude) {
  tl = Timeline{};
  tl.rate_hz = rate_hz;
  tl.latency_samples = latency_samples;
  tl.amplitude = amplitude;
}

inline int64_t SampleAt(const Timeline& tl, int64_t time_ms) {
  return tl.base_sample + (time_ms - tl.base_ms) * tl.rate_hz / 1000;
}

inline Change& LastQueued(Timeline& tl) { return tl.queue[(tl.head + tl.count - 1) % kQueueSize]; }

// All changes played and the speaker silent.
inline bool Drained(const Timeline& tl) { return tl.count == 0 && tl.freq_hz == 0; }

// The tone becomes freq_hz (0 = silence) at the program's time_ms. Returns
// the samples by which the sound under way was held longer because the
// device had already played past the change's place (0 when it came in time).
inline int64_t AddChange(Timeline& tl, int freq_hz, int64_t time_ms) {
  int64_t pos = SampleAt(tl, time_ms);
  // The device's clock and the system's never run quite together. Out of a
  // silence, with nothing left to play, a change that has fallen behind the
  // device, or drifted far ahead of it, places itself a latency ahead again:
  // only the length of that silence gives way, never a tone's.
  bool drifted = Drained(tl) &&
                 (pos < tl.playhead + tl.latency_samples / 2 || pos > tl.playhead + 2 * tl.latency_samples);
  if (!tl.anchored || drifted) {
    tl.anchored = true;
    tl.base_ms = time_ms;
    tl.base_sample = tl.playhead + tl.latency_samples;
    pos = tl.base_sample;
  }
  // Too late for the device in the middle of a sound: the program stalled, or
  // the device takes its samples further ahead than the latency allows for.
  // Move the whole mapping on, so that what follows keeps its lengths, and
  // keep further ahead from now on.
  int64_t move = 0;
  if (pos < tl.playhead) {
    move = tl.playhead - pos + tl.rate_hz / 200;  // and 5 ms to spare
    tl.base_sample += move;
    pos += move;
    tl.latency_samples = std::min(tl.latency_samples + move, int64_t{tl.rate_hz} / 4);
  }
  if (tl.count > 0) {
    Change& last = LastQueued(tl);
    if (pos < last.sample) pos = last.sample;  // the program's clock went back: keep the order
    // Two changes on one sample (a stop and the next start at the same
    // millisecond): the later one is what sounds, and a start among them
    // still restarts the wave there.
    if (pos == last.sample || tl.count == kQueueSize) {
      last.freq_hz = freq_hz;
      tl.last_sample = last.sample;
      return move;
    }
  }
  tl.last_sample = pos;
  tl.queue[(tl.head + tl.count) % kQueueSize] = Change{pos, freq_hz};
  ++tl.count;
  return move;
}

// A device starts, or starts again after it was closed in a silence, at the
// program's now_ms: the playhead goes on from where the last one stopped.
// What is queued keeps its lengths and plays a latency after the program's
// time of its first change, as it would have on a device that had stayed
// open; where opening the device took longer than that, at once.
inline void Restart(Timeline& tl, int64_t now_ms) {
  if (tl.count == 0) {
    if (tl.freq_hz == 0) tl.anchored = false;
    return;
  }
  const Change& first = tl.queue[tl.head];
  int64_t first_ms = tl.base_ms + (first.sample - tl.base_sample) * 1000 / tl.rate_hz;
  int64_t late = std::max<int64_t>(now_ms - first_ms, 0) * tl.rate_hz / 1000;
  int64_t want = tl.playhead + std::max<int64_t>(tl.latency_samples - late, 0);
  int64_t shift = want - first.sample;
  tl.base_sample += shift;
  tl.last_sample += shift;
  for (int i = 0; i < tl.count; ++i) tl.queue[(tl.head + i) % kQueueSize].sample += shift;
}

// Fills out[0..n) from the playhead on; runs on the device's thread.
inline void Render(Timeline& tl, int16_t* out, int n) {
  for (int i = 0; i < n; ++i) {
    while (tl.count > 0 && tl.queue[tl.head].sample <= tl.playhead) {
      int next = tl.queue[tl.head].freq_hz;
      // Every start, out of silence or not, begins on a fresh high half-wave.
      tl.phase = 0;
      tl.freq_hz = next;
      tl.phase_step = next > 0 ? static_cast<uint32_t>(next % tl.rate_hz) : 0;
      tl.head = (tl.head + 1) % kQueueSize;
      --tl.count;
    }
    if (tl.freq_hz == 0) {
      out[i] = 0;
    } else {
      out[i] = 2 * int64_t{tl.phase} < tl.rate_hz ? tl.amplitude : static_cast<int16_t>(-tl.amplitude);
      tl.phase += tl.phase_step;
      if (tl.phase >= static_cast<uint32_t>(tl.rate_hz)) tl.phase -= static_cast<uint32_t>(tl.rate_hz);
    }
    ++tl.playhead;
  }
}

}  // namespace tone
