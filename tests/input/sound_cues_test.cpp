/*
 * Checks the sound cues and the single click against the log of tones, with times taken from the
 * virtual clock so they can be compared exactly. Playing a sound holds the caller until it ends,
 * which is why the clock moves by the full length.
 */
#include "input/sound_cues.h"

#include <vector>

#include "tests/support/game_fixture.h"
#include "tests/support/tones.h"

namespace {

using SoundCuesTest = GameFixture;

struct CueCase {
  int16_t cue;
  int length_ms;
  std::vector<int> freqs_hz;
};

TEST_F(SoundCuesTest, EachCueIsEightTonesBackToBack) {
  // Cue 1 climbs by 30 Hz, cue 2 by 40, cue 3 falls by 24, and the last two hold one pitch.
  const CueCase cases[] = {
      {1, 20, {330, 360, 390, 420, 450, 480, 510, 540}}, {2, 5, {120, 160, 200, 240, 280, 320, 360, 400}},
      {3, 20, {440, 416, 392, 368, 344, 320, 296, 272}}, {4, 10, {220, 220, 220, 220, 220, 220, 220, 220}},
      {5, 5, {450, 450, 450, 450, 450, 450, 450, 450}},
  };
  for (const CueCase& c : cases) {
    SCOPED_TRACE(c.cue);
    // A run for each cue, since the log must hold exactly its eight tones.
    plat::StartRun(plat::RunSettings{});
    int64_t start = headless::VirtualNowMs();
    PlaySoundCue(c.cue);
    auto tones = SoundedTones();
    ASSERT_EQ(tones.size(), 8u);
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(tones[i].freq_hz, c.freqs_hz[i]);
      EXPECT_EQ(tones[i].length_ms, c.length_ms);
      EXPECT_EQ(tones[i].start_ms, start + i * c.length_ms) << "no pause between tones";
    }
    EXPECT_EQ(headless::VirtualNowMs() - start, 8 * c.length_ms);
    plat::FinishRun();
  }
}

TEST_F(SoundCuesTest, APegClicksAt620HzAndAHitAt660Hz) {
  StartGame({"k"});
  int64_t start = headless::VirtualNowMs();
  SoundClick(620, 10);
  SoundClick(660, 10);
  auto tones = SoundedTones();
  // Looks only at the last two tones, so any sounded by StartGame do not matter.
  ASSERT_GE(tones.size(), 2u);
  EXPECT_EQ(tones[tones.size() - 2], (headless::Tone{start, 620, 10}));
  EXPECT_EQ(tones.back(), (headless::Tone{start + 10, 660, 10}));
}

}  // namespace
