// With the keyboard cursor a box hides the cursor while it stands: the
// cursor keys and digit keys then move nothing, and Enter dismisses the box
// wherever the cursor stands.
#include <gtest/gtest.h>

#include "input/pointer.h"
#include "tests/dialogs/dialog_support.h"

namespace {

using namespace dialogs_test;

std::string Keys(const char* name, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += std::string("key ") + name + "\n";
  return s;
}

// The cursor starts on START Game; Enter starts a Duel game. Four steps down
// from O K (59,195) reach Random; the code is drawn, the cursor goes back to
// O K and Enter accepts the code. Row 1 is then played from O K.
const std::string kRowOne = "key Enter\n" + Keys("Down", 4) + "key Enter\nkey Enter\n";
const std::string kKeysWhileHidden = "key Up\nkey Left\nkey 8\nkey Home\nkey PgDn\nkey 3\nkey Right\n";

struct KeyboardCase {
  const char* name;
  std::string to_button;  // from O K (59,195) onto the button
  int x, y;               // where the cursor is after the box
  bool stays;
};

TEST(KeyboardDismissTest, EnterDismissesAndTheHiddenCursorDoesNotMove) {
  const KeyboardCase cases[] = {
      {"Setup (MessageOptionsLocked) at (59,312)", Keys("Down", 13), 59, 312, true},
      {"Score (MessageNoScoreYet) at (59,258)", Keys("Down", 7), 59, 258, true},
      {"O K with an empty row (MessageEmptyHole) at (59,150)", Keys("Up", 5), 59, 195, false},
  };
  for (const KeyboardCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string on_button = kRowOne + c.to_button;
    Stop before = RunTo(on_button, Seeded(1, true));
    Stop standing = RunTo(on_button + "key Enter\n" + kKeysWhileHidden, Seeded(1, true));
    EXPECT_GT(CountNotShowing(standing.page, kMessageArea, kGrey), 1000) << "the box stands";
    Stop after = RunTo(on_button + "key Enter\n" + kKeysWhileHidden + "key Enter\n", Seeded(1, true));
    EXPECT_EQ(PointerX, c.x);
    EXPECT_EQ(PointerY, c.y);
    EXPECT_TRUE(PointerVisible);
    if (c.stays) {
      EXPECT_EQ(DifferencesOutside(before.page, after.page, kMessageArea), 0)
          << "the cursor is drawn back where it stood, and nowhere else";
    }
    EXPECT_EQ(CountNotShowing(after.page, kMessageArea, kGrey), 0) << "the box is gone";
  }
}

}  // namespace
