/*
 * Checks that tones are timed by the program clock: a delay moves it on by exactly its
 * milliseconds, and the headless log keeps start, frequency and length.
 */
#include "platform/devices/speaker.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/backends/headless/headless.h"
#include "platform/clock/clock.h"
#include "platform/run/program.h"

namespace {

TEST(SpeakerTest, TonesLastExactlyTheirDelaysOnTheProgramClock) {
  ASSERT_TRUE(headless::LoadScript(""));
  plat::StartRun(plat::RunSettings{});
  int64_t start_ms = plat::NowMs();
  speaker::Sound(440);
  speaker::Delay(20);
  speaker::NoSound();
  speaker::Sound(272);
  speaker::Delay(5);
  speaker::NoSound();
  speaker::Delay(0);
  speaker::Delay(-7);  // no wait at all
  EXPECT_EQ(plat::NowMs() - start_ms, 25);

  std::vector<headless::Tone> sounding;
  for (const headless::Tone& tone : headless::ToneLog()) {
    // Entries of frequency 0 are silences, dropped so that the two tones can be compared directly.
    if (tone.freq_hz != 0) sounding.push_back(tone);
  }
  EXPECT_EQ(sounding, (std::vector<headless::Tone>{{start_ms, 440, 20}, {start_ms + 20, 272, 5}}));
  plat::FinishRun();
}

}  // namespace
