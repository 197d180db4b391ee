// A mouse button released somewhere else while the hit test's 10 ms beep
// sounds: the hole lookup that follows reads the new position, which lies off
// the row the hit test named. The peg must still go into a hole of that row
// (the first, for a point left of it), never beside the code or the guess.
// Found by the monkey soak (a burst of mouse events during a click).
#include <gtest/gtest.h>

#include <string>

#include "game/state.h"
#include "platform/backends/headless/headless.h"
#include "tests/support/seeded.h"
#include "tests/support/start_keys.h"

namespace {

// "wait 1" releases the next click one millisecond into the beep.
const std::string kDuringTheBeep = "wait 1\nclick 5 50\n";

TEST(MovedMouse, ACodeEntryClickStaysInTheHiddenCodeRow) {
  // START Game (Duel), colour 1 from the palette, hole 1 of the hidden-code row.
  std::string script = PastTheWelcome(false) + "click 580 107\nclick 28 65\nclick 345 300\n" + kDuringTheBeep;
  ASSERT_EQ(headless::RunScript(script, Seeded(1)), headless::kExitScriptEnded);
  EXPECT_EQ(PlayerCode[1], 1);
  EXPECT_EQ(HoleFilled[1], 1);
}

TEST(MovedMouse, AGuessClickStaysInTheCurrentRow) {
  // Solo from the setup bar, START Game, colour 2, hole 1 of row 1 (x 220 + 30).
  std::string script = PastTheWelcome(false) + "click 59 310\nclick 560 339\nclick 59 175\nclick 580 107\n" +
                       "click 58 65\nclick 250 50\n" + kDuringTheBeep;
  ASSERT_EQ(headless::RunScript(script, Seeded(1)), headless::kExitScriptEnded);
  ASSERT_EQ(RaisedSolo, 0);
  EXPECT_EQ(PlayerGuess[1], 2);
  EXPECT_EQ(HoleFilled[1], 1);
}

}  // namespace
