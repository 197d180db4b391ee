// The desktop speaker's timeline: tones and silences keep the program's
// lengths however the device slices its buffers, late tones are moved, not
// lost, and every tone starts its square wave afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/backends/tone_timeline.h"

namespace {

constexpr int kRate = 48000;
constexpr int kLatency = 30 * 48;  // 30 ms

struct SoundRun {
  int64_t start;
  int64_t length;
};

// The stretches of sound (non-zero samples) in what the device was given.
std::vector<SoundRun> SoundRuns(const std::vector<int16_t>& samples) {
  std::vector<SoundRun> runs;
  for (size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] == 0) continue;
    if (runs.empty() || runs.back().start + runs.back().length != static_cast<int64_t>(i))
      runs.push_back(SoundRun{static_cast<int64_t>(i), 0});
    ++runs.back().length;
  }
  return runs;
}

std::vector<int16_t> RenderInChunks(tone::Timeline& tl, int total, int chunk) {
  std::vector<int16_t> out(total);
  for (int at = 0; at < total; at += chunk) tone::Render(tl, out.data() + at, std::min(chunk, total - at));
  return out;
}

class ToneTimeline : public ::testing::Test {
 protected:
  void SetUp() override { tone::Reset(tl, kRate, kLatency, 1000); }
  tone::Timeline tl;
};

TEST_F(ToneTimeline, LengthsFollowProgramTimeWhateverTheBufferSize) {
  for (int chunk : {1, 37, 512, 4096}) {
    SCOPED_TRACE(chunk);
    tone::Reset(tl, kRate, kLatency, 1000);
    tone::AddChange(tl, 660, 1000);
    tone::AddChange(tl, 0, 1010);
    tone::AddChange(tl, 440, 1060);
    tone::AddChange(tl, 0, 1065);
    std::vector<SoundRun> runs = SoundRuns(RenderInChunks(tl, kRate, chunk));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].start, kLatency);
    EXPECT_EQ(runs[0].length, 10 * 48);
    EXPECT_EQ(runs[1].start - runs[0].start, 60 * 48);
    EXPECT_EQ(runs[1].length, 5 * 48);
    EXPECT_TRUE(tone::Drained(tl));
  }
}

TEST_F(ToneTimeline, StallInTheMiddleOfAToneMovesWhatFollowsNotLosesIt) {
  tone::AddChange(tl, 660, 0);
  std::vector<int16_t> head(kLatency + 4800);  // the device runs 100 ms on while the program stalls
  tone::Render(tl, head.data(), static_cast<int>(head.size()));
  ASSERT_NE(head.back(), 0);
  tone::AddChange(tl, 0, 10);  // its place has already been played
  tone::AddChange(tl, 440, 40);
  tone::AddChange(tl, 0, 45);
  std::vector<SoundRun> runs = SoundRuns(RenderInChunks(tl, kRate, 512));
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].start, 0);  // the first tone ends soon after,
  EXPECT_LE(runs[0].length, 10 * 48);
  EXPECT_EQ(runs[1].start - (runs[0].start + runs[0].length), 30 * 48);  // the gap after it is kept,
  EXPECT_EQ(runs[1].length, 5 * 48);                                     // and so is the next tone
}

// A change whose place the device has already played holds the tone under way
// longer: what AddChange reports is exactly what the device then plays beyond
// the program's length, counted in the samples it was given; a change in
// time, or one out of a silence laid afresh, reports nothing.
TEST_F(ToneTimeline, CatchingUpWithTheDeviceReportsTheSamplesATonesHeldLonger) {
  struct Case {
    const char* name;
    int played_past;  // samples the device plays beyond the tone's place before its end is laid
  };
  for (Case c : {Case{"just past", 1}, Case{"a millisecond past", 48}, Case{"100 ms past", 4800}}) {
    SCOPED_TRACE(c.name);
    tone::Reset(tl, kRate, kLatency, 1000);
    EXPECT_EQ(tone::AddChange(tl, 620, 1000), 0);
    std::vector<int16_t> head(kLatency + 10 * 48 + c.played_past);
    tone::Render(tl, head.data(), static_cast<int>(head.size()));
    int64_t held = tone::AddChange(tl, 0, 1010);
    EXPECT_GT(held, c.played_past);
    std::vector<int16_t> tail = RenderInChunks(tl, kRate, 512);
    head.insert(head.end(), tail.begin(), tail.end());
    std::vector<SoundRun> runs = SoundRuns(head);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].length, 10 * 48 + held);
    // The next tone is laid in time again and keeps its length.
    EXPECT_EQ(tone::AddChange(tl, 660, 1100), 0);
    EXPECT_EQ(tone::AddChange(tl, 0, 1105), 0);
    runs = SoundRuns(RenderInChunks(tl, kRate, 512));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].length, 5 * 48);
  }
  // Out of a silence the device has run past, the next tone moves, not a tone.
  tone::Reset(tl, kRate, kLatency, 1000);
  tone::AddChange(tl, 620, 1000);
  tone::AddChange(tl, 0, 1010);
  RenderInChunks(tl, kRate, 512);
  EXPECT_EQ(tone::AddChange(tl, 660, 1020), 0);
}

// The device is closed in a silence and opened again by the next tone: that
// tone and those after it, queued while the device opened, keep their lengths
// and gaps and start a latency after the program's time of the first, as on a
// device that had stayed open; a device that took longer than the latency to
// open plays them at once, losing none of their first samples.
TEST_F(ToneTimeline, ToneThatOpensTheDeviceAgainKeepsItsFirstSamples) {
  struct Case {
    int open_ms;     // how long the device took to open
    int64_t offset;  // where the first tone starts after the device's start
  } cases[] = {{0, kLatency}, {8, kLatency - 8 * 48}, {30, 0}, {120, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.open_ms);
    tone::Reset(tl, kRate, kLatency, 1000);
    tone::AddChange(tl, 660, 0);  // a first tone while the device was open
    tone::AddChange(tl, 0, 10);
    std::vector<int16_t> before(48000);  // one second, then the device is closed
    tone::Render(tl, before.data(), static_cast<int>(before.size()));
    ASSERT_TRUE(tone::Drained(tl));
    int64_t stopped_at = tl.playhead;
    // Five seconds later a click and a beep, while the device opens.
    tone::AddChange(tl, 620, 6000);
    tone::AddChange(tl, 0, 6010);
    tone::AddChange(tl, 660, 6020);
    tone::AddChange(tl, 0, 6030);
    tone::Restart(tl, 6000 + c.open_ms);
    std::vector<SoundRun> runs = SoundRuns(RenderInChunks(tl, 4800, 480));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].start, c.offset);
    EXPECT_EQ(runs[0].length, 10 * 48);
    EXPECT_EQ(runs[1].start - runs[0].start, 20 * 48);
    EXPECT_EQ(runs[1].length, 10 * 48);
    EXPECT_EQ(tl.playhead, stopped_at + 4800);
  }
}

// Opened with nothing to play, the next tone anchors afresh a latency ahead.
TEST_F(ToneTimeline, DeviceOpenedInSilenceTakesTheNextToneALatencyAhead) {
  tone::AddChange(tl, 660, 0);
  tone::AddChange(tl, 0, 10);
  std::vector<int16_t> first(48000);
  tone::Render(tl, first.data(), static_cast<int>(first.size()));
  tone::Restart(tl, 9000);
  tone::AddChange(tl, 450, 9100);
  tone::AddChange(tl, 0, 9105);
  std::vector<SoundRun> runs = SoundRuns(RenderInChunks(tl, 4800, 480));
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].start, kLatency);
  EXPECT_EQ(runs[0].length, 5 * 48);
}

// The title screen's ticks (5 ms on, 50 ms off) on devices whose clock runs
// fast or slow against the program's, and that take their samples in chunks
// of any size, even larger than the latency: every tick keeps its 5 ms (the
// first excepted, before a chunk that large has been seen) and none is lost.
TEST_F(ToneTimeline, DeviceOfAnyPaceAndBufferKeepsEveryToneLength) {
  struct Device {
    double speed;
    int chunk;
  } devices[] = {{1.0, 480}, {0.95, 480}, {1.05, 480}, {1.0, 2048}, {0.95, 2048}, {1.05, 4096}};
  for (const Device& d : devices) {
    SCOPED_TRACE(testing::Message() << "speed " << d.speed << ", chunk " << d.chunk);
    tone::Reset(tl, kRate, kLatency, 1000);
    std::vector<int16_t> out;
    // While the program waits out a delay the device takes whole chunks, a
    // buffer's worth ahead of its own idea of the time.
    auto run_device_until_ms = [&](int ms) {
      int64_t wanted = static_cast<int64_t>(ms * 48 * d.speed) + 480;
      int64_t target = std::max(tl.playhead, (wanted + d.chunk - 1) / d.chunk * d.chunk);
      std::vector<int16_t> part(static_cast<size_t>(target - tl.playhead));
      tone::Render(tl, part.data(), static_cast<int>(part.size()));
      out.insert(out.end(), part.begin(), part.end());
    };
    constexpr int kTicks = 200;
    for (int i = 0; i < kTicks; ++i) {
      tone::AddChange(tl, 660, 55 * i);
      run_device_until_ms(55 * i + 5);
      tone::AddChange(tl, 0, 55 * i + 5);
      run_device_until_ms(55 * i + 55);
    }
    run_device_until_ms(55 * kTicks + 1000);
    std::vector<SoundRun> runs = SoundRuns(out);
    ASSERT_EQ(runs.size(), static_cast<size_t>(kTicks));
    if (d.chunk <= kLatency) {
      EXPECT_EQ(runs[0].length, 5 * 48);
    }
    for (int i = 1; i < kTicks; ++i) ASSERT_EQ(runs[i].length, 5 * 48) << "tick " << i;
  }
}

// The game plays its cues as Sound, Delay, NoSound, Sound, ...: a stop and
// the next start on one sample. On the PC every Sound reprograms the speaker's
// timer, so each tone begins a fresh square wave, high, at its first sample:
// sample i of a tone is high when i / 48000 s falls in the first half of a
// cycle of its frequency. The tones play back to back, one sound with no
// silence in it, as long as they add up to.
TEST_F(ToneTimeline, EveryToneStartsAFreshSquareWaveAtItsFirstSample) {
  struct Tone {
    int freq_hz;
    int ms;
  };
  struct Case {
    const char* what;
    std::vector<Tone> tones;
    bool stop_between;  // NoSound before each Sound, on the same millisecond
  } cases[] = {
      // A fresh half-wave at samples 0, 480, 960, ... of a 3840-sample sound.
      {"cue 4: eight 220 Hz tones of 10 ms", std::vector<Tone>(8, {220, 10}), true},
      {"cue 5: eight 450 Hz tones of 5 ms", std::vector<Tone>(8, {450, 5}), true},
      {"cue 1: 330 Hz rising by 30 Hz, 20 ms each",
       {{330, 20}, {360, 20}, {390, 20}, {420, 20}, {450, 20}, {480, 20}, {510, 20}, {540, 20}},
       true},
      {"a hit beep, then peg clicks", {{660, 10}, {620, 10}, {620, 10}, {620, 10}}, true},
      {"a change of tone with no stop between", {{660, 10}, {620, 10}, {620, 10}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tone::Reset(tl, kRate, kLatency, 1000);
    int ms = 0;
    for (const Tone& t : c.tones) {
      if (c.stop_between && ms > 0) tone::AddChange(tl, 0, ms);
      tone::AddChange(tl, t.freq_hz, ms);
      ms += t.ms;
    }
    tone::AddChange(tl, 0, ms);
    std::vector<int16_t> out = RenderInChunks(tl, kLatency + ms * 48 + 4800, 333);
    std::vector<SoundRun> runs = SoundRuns(out);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].start, kLatency);
    EXPECT_EQ(runs[0].length, ms * 48);
    int64_t start = kLatency;
    for (size_t k = 0; k < c.tones.size(); ++k) {
      const Tone& t = c.tones[k];
      for (int i = 0; i < t.ms * 48; ++i) {
        double cycles = static_cast<double>(i) * t.freq_hz / kRate;
        int16_t want = cycles - std::floor(cycles) < 0.5 ? 1000 : -1000;
        ASSERT_EQ(out[start + i], want) << "tone " << k << " (" << t.freq_hz << " Hz from sample "
                                        << start - kLatency << "), sample " << i << " of it";
      }
      start += t.ms * 48;
    }
  }
}

TEST_F(ToneTimeline, SquareWaveHasTheToneFrequency) {
  tone::AddChange(tl, 660, 0);
  tone::AddChange(tl, 0, 1000);
  std::vector<int16_t> out = RenderInChunks(tl, kRate + kLatency, 512);
  int flips = 0;
  for (size_t i = kLatency + 1; i < out.size(); ++i)
    if ((out[i] > 0) != (out[i - 1] > 0) && out[i] != 0 && out[i - 1] != 0) ++flips;
  EXPECT_NEAR(flips, 2 * 660, 2);
  EXPECT_EQ(out[kLatency], 1000);  // starts on a rising half-wave at the set amplitude
}

}  // namespace
