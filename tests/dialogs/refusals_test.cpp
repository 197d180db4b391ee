// The refusals: Setup during a game (MessageOptionsLocked), O K with an empty hole (MessageEmptyHole),
// Score before the computer has guessed (MessageNoScoreYet) and a hidden code that is
// incomplete or holds No Peg (MessageCodeRefused). Each plays its cue, stands in the
// message area, is dismissed by a click anywhere and leaves everything else
// on the screen as it was.
#include <gtest/gtest.h>

#include "game/state.h"
#include "tests/dialogs/dialog_support.h"
#include "tests/support/tones.h"

namespace {

using namespace dialogs_test;

// A Duel game at its first row, the hidden code placed by hand.
const std::string kRowOne = kStart + PlaceHiddenCode({1, 2, 3, 4}) + kOK;

struct Refusal {
  const char* name;
  std::string before;   // up to the wait where the refused click comes
  std::string trigger;  // the click that is refused
  BoxSpec box;
  int cue_first_hz, cue_tone_ms;
  bool pointer_to_ok;  // else it stays where the dismissing click left it
};

const Refusal kRefusals[] = {
    {"Setup during a game", kRowOne, kSetup, {{523, 190, 637, 265}, 7, true, 12}, 120, 5, false},
    {"O K with hole 4 empty",
     kRowOne + PlaceGuess(1, {1, 2, 3}),
     kOK,
     {{523, 190, 637, 265}, 7, false, 14},
     440,
     20,
     true},
    {"Score in Duel row 1", kRowOne, kScore, {{523, 190, 637, 250}, 4, false, 15}, 220, 10, false},
    {"hidden code: O K with nothing placed",
     kStart,
     kOK,
     {{523, 190, 637, 265}, 4, false, 15},
     220,
     10,
     false},
    {"hidden code: O K with hole 4 empty",
     kStart + PlaceHiddenCode({1, 2, 3}),
     kOK,
     {{523, 190, 637, 265}, 4, false, 15},
     220,
     10,
     false},
    // With six colours palette entry 7 is No Peg.
    {"hidden code: No Peg placed into hole 3",
     kStart + PlaceHiddenCode({1, 2}) + PaletteEntry(7),
     Click(416, 300),
     {{523, 190, 637, 265}, 4, false, 15},
     220,
     10,
     false},
};

TEST(RefusalTest, BoxStandsUntilAClickAnywhereThenTheScreenIsAsBefore) {
  for (const Refusal& r : kRefusals) {
    SCOPED_TRACE(r.name);
    Stop before = RunTo(r.before, Seeded(1));
    Code player_code = PlayerCode;

    Stop standing = RunTo(r.before + r.trigger, Seeded(1));
    ExpectBox(standing.page, r.box);
    EXPECT_EQ(DifferencesOutside(before.page, standing.page, kMessageArea), 0) << "only the box is drawn";
    auto tones = SoundedTones();
    ASSERT_GE(tones.size(), 9u);
    const headless::Tone& first_of_cue = tones[tones.size() - 8];
    EXPECT_EQ(first_of_cue.freq_hz, r.cue_first_hz);
    EXPECT_EQ(first_of_cue.length_ms, r.cue_tone_ms);
    EXPECT_EQ(tones[tones.size() - 9].freq_hz, 660) << "the refused click's own beep comes first";

    Stop after = RunTo(r.before + r.trigger + kDismiss, Seeded(1));
    EXPECT_EQ(DifferencesOutside(before.page, after.page, kMessageArea), 0)
        << "pegs, row marker, palette choice, boards and the instruction box stay";
    EXPECT_EQ(CountNotShowing(after.page, kMessageArea, kGrey), 0) << "the message area is cleared";
    EXPECT_TRUE(mouse::driver::CursorShown());
    if (r.pointer_to_ok) {
      EXPECT_EQ(after.mouse_x, 59);
      EXPECT_EQ(after.mouse_y, 195);
    } else {
      EXPECT_EQ(after.mouse_x, 400) << "the pointer is not moved";
      EXPECT_EQ(after.mouse_y, 10);
    }
    EXPECT_TRUE(SameCode(PlayerCode, player_code)) << "a refused hidden code changes nothing";
  }
}

// The code is still open after a refusal: a colour put into the hole that
// No Peg was refused for fills it, and O K then accepts the code.
TEST(RefusalTest, AfterRefusingNoPegTheSameHoleTakesAColour) {
  std::string script = kStart + PlaceHiddenCode({1, 2}) + PaletteEntry(7) + Click(416, 300) + kDismiss +
                       PaletteEntry(5) + Click(416, 300) + PaletteEntry(6) + Click(449, 300) + kOK;
  RunTo(script, Seeded(1));
  EXPECT_EQ(PlayerCode[1], 1);
  EXPECT_EQ(PlayerCode[2], 2);
  EXPECT_EQ(PlayerCode[3], 5);
  EXPECT_EQ(PlayerCode[4], 6);
  EXPECT_EQ(CurrentRow, 1) << "the code was accepted and row 1 is being played";
}

}  // namespace
