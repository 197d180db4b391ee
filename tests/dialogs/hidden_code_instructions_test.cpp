// The hidden-code instructions of a Duel game: in full for the first three
// Duel games of a run, then a two-line box.
#include <gtest/gtest.h>

#include "tests/dialogs/dialog_support.h"

namespace {

using namespace dialogs_test;

// Game n of a run: n - 1 games that hide a random code and are stopped in
// row 1 (which wipes the boards), then START Game once more.
std::string AtDuelGame(int n) {
  std::string s;
  for (int i = 1; i < n; ++i) s += kStart + kRandom + kOK + kStop + kDismiss;
  return s + kStart;
}

TEST(HiddenCodeInstructionsTest, FullThreeTimesARunThenShort) {
  const BoxSpec full{{142, 83, 302, 283}, 1, false, 15};
  const BoxSpec short_form{{142, 133, 302, 168}, 1, false, 15};
  for (int game : {1, 3}) {
    SCOPED_TRACE(game);
    ExpectBox(RunTo(AtDuelGame(game), Seeded(1)).page, full);
  }
  for (int game : {4, 5}) {
    SCOPED_TRACE(game);
    Screen page = RunTo(AtDuelGame(game), Seeded(1)).page;
    ExpectBox(page, short_form);
    EXPECT_EQ(CountNotShowing(page, {124, 35, 306, 131}, kGrey), 0) << "nothing above the short box";
    EXPECT_EQ(CountNotShowing(page, {124, 170, 306, 283}, kGrey), 0) << "nothing below it";
  }
}

}  // namespace
