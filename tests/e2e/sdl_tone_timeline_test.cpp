// The desktop speaker's timeline: tones and silences keep the program's
// lengths however the device slices its buffers, and late tones are moved,
// not lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/sdl/tone_timeline.h"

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

TEST_F(ToneTimeline, StopAndStartOnOneMillisecondIsOneUnbrokenSound) {
  // A cue: eight tones back to back, each stop and the next start at the same ms.
  for (int i = 0; i < 8; ++i) {
    tone::AddChange(tl, 330 + 30 * i, 20 * i);
    tone::AddChange(tl, 0, 20 * (i + 1));
  }
  std::vector<SoundRun> runs = SoundRuns(RenderInChunks(tl, kRate / 2, 333));
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].length, 160 * 48);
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
