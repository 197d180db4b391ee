/*
 * Checks how the pointer moves, shows and waits, first driven by keys with an arrow drawn on the
 * page, then with a mouse driver behind it. The keyboard tests queue their keys before calling
 * WaitForClick, which works through them and returns at Enter, so position, page and key buffer
 * can be checked afterwards. The mouse tests start the game in their own bodies, as some load a
 * script of keys and clicks first.
 */
#include "input/pointer.h"

#include "input/mouse.h"
#include "platform/backends/headless/headless.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse_driver.h"
#include "tests/support/game_fixture.h"

namespace {

class KeyboardPointerTest : public GameFixture {
 protected:
  void SetUp() override { StartGame({"k"}); }
};

// There is no y range in a case: expected rows such as 345 and 0 rest on the range 0 to 349 that
// holds after StartGame.
struct StepCase {
  int16_t x, y;            // start
  int16_t min_x, max_x;    // travel limits in x
  int16_t dx, dy;          // step
  int16_t want_x, want_y;  // where it ends
};

// googletest finds this through the argument's type and describes a failing case with it instead
// of dumping raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) {
  *os << "(" << c.x << "," << c.y << ") by (" << c.dx << "," << c.dy << ") -> (" << c.want_x << ","
      << c.want_y << ")";
}

class PointerStepTest : public KeyboardPointerTest, public testing::WithParamInterface<StepCase> {};

TEST_P(PointerStepTest, StepsStopOnTheLowLimitAndOvershootInsideTheHighOne) {
  const StepCase& c = GetParam();
  SetPointerXRange(c.min_x, c.max_x);
  MovePointerTo(c.x, c.y);
  MovePointerBy(c.dx, c.dy);
  EXPECT_EQ(PointerX, c.want_x);
  EXPECT_EQ(PointerY, c.want_y);
  EXPECT_EQ(PointerVisible, 1);
}

// Passing the high limit lands 8 short of it in x and 4 short in y, but reaching it exactly is
// kept, so a step right from 639 (to 654) ends further left. Passing the low limit, as 5 - 15 =
// -10 does, ends on the limit itself.
INSTANTIATE_TEST_SUITE_P(Limits, PointerStepTest,
                         testing::Values(StepCase{630, 100, 0, 639, 15, 0, 631, 100},  // 645 > 639: 639 - 8
                                         StepCase{624, 100, 0, 639, 15, 0, 639, 100},  // exactly on the limit
                                         StepCase{639, 100, 0, 639, 15, 0, 631, 100},
                                         StepCase{100, 345, 0, 639, 0, 9, 100, 345},  // 354 > 349: 349 - 4
                                         StepCase{100, 5, 0, 639, 0, -9, 100, 0},     // stops on 0
                                         StepCase{5, 100, 0, 639, -15, 0, 0, 100},
                                         StepCase{620, 280, 531, 629, 15, 0, 621,
                                                  280},  // confined to YES / NO
                                         StepCase{700, 400, 0, 639, 0, 0, 631, 345}));  // pulled back inside

TEST_F(KeyboardPointerTest, ShowingTwiceDrawsOneCursorAndHidingRestoresTheScreen) {
  auto before = Page();
  MovePointerTo(100, 100);
  auto shown = Page();
  // If a second show saved the screen under the cursor again, it would save the arrow, and hiding
  // would leave it behind.
  ShowPointer();
  EXPECT_EQ(Page(), shown);
  EXPECT_EQ(Pixel(101, 101), 15) << "the arrow's white tip";
  HidePointer();
  HidePointer();
  EXPECT_EQ(Page(), before);
}

TEST_F(KeyboardPointerTest, TheCursorAtTheScreenEdgeIsClippedAndRestoredExactly) {
  auto before = Page();
  // The first pair names its type because the list's element type is deduced from it. The points
  // cut the arrow at the right edge, the bottom and both.
  for (auto [x, y] : {std::pair<int16_t, int16_t>{630, 100}, {100, 340}, {639, 349}}) {
    MovePointerTo(x, y);
    HidePointer();
    EXPECT_EQ(Page(), before) << x << "," << y;
  }
}

TEST_F(KeyboardPointerTest, MovingAHiddenPointerShowsIt) {
  HidePointer();
  MovePointerTo(59, 195);
  EXPECT_EQ(PointerVisible, 1);
  EXPECT_EQ(PointerX, 59);
  EXPECT_EQ(PointerY, 195);
}

TEST_F(KeyboardPointerTest, KeysMoveAShownCursorAndEnterClicks) {
  // Right is +15, Home is -15 and -9, and 3 is +80 and +70, which gives (380, 211). The 5, the a
  // and Escape move nothing but are still taken from the buffer.
  MovePointerTo(300, 150);
  kbd::PushKey(kbd::HostKey::Right, false, false);
  kbd::PushKey(kbd::HostKey::Home, false, false);
  kbd::PushChar('3');
  kbd::PushChar('5');
  kbd::PushChar('a');
  kbd::PushKey(kbd::HostKey::Escape, false, false);
  kbd::PushKey(kbd::HostKey::Enter, false, false);
  WaitForClick();
  EXPECT_EQ(PointerX, 300 + 15 - 15 + 80);
  EXPECT_EQ(PointerY, 150 - 9 + 70);
  EXPECT_FALSE(kbd::KeyPressed());
}

// Keyboards without a keypad: Shift with a grey cursor key is the large
// step of its direction, in the pointer's waits (the help pages read it as
// the grey key itself).
TEST_F(KeyboardPointerTest, ShiftWithAGreyCursorKeyTakesTheLargeStep) {
  MovePointerTo(300, 150);
  kbd::PushKey(kbd::HostKey::Up, true, false);
  kbd::PushKey(kbd::HostKey::PageDown, true, false);
  kbd::PushKey(kbd::HostKey::Enter, false, false);
  WaitForClick();
  EXPECT_EQ(PointerX, 300 + 80);
  EXPECT_EQ(PointerY, 150 - 70 + 70);
  EXPECT_FALSE(kbd::KeyPressed());
}

TEST_F(KeyboardPointerTest, KeysMoveNothingWhileThePointerIsHidden) {
  MovePointerTo(300, 150);
  HidePointer();
  kbd::PushKey(kbd::HostKey::Down, false, false);
  kbd::PushChar('9');
  kbd::PushKey(kbd::HostKey::Enter, false, false);
  WaitForClick();
  EXPECT_EQ(PointerX, 300);
  EXPECT_EQ(PointerY, 150);
  EXPECT_EQ(PointerVisible, 0);
}

TEST_F(KeyboardPointerTest, AnExtendedKeyIsPendingTwice) {
  // The key puts two codes in the buffer, a zero and then the scan code, and each call takes one
  // of them.
  kbd::PushKey(kbd::HostKey::Up, false, false);
  EXPECT_TRUE(ClickOrKeyPending());
  EXPECT_TRUE(ClickOrKeyPending()) << "the scan code is still waiting";
  EXPECT_FALSE(ClickOrKeyPending());
}

using MousePointerTest = GameFixture;

TEST_F(MousePointerTest, TheDriverCursorFollowsShowHideAndMoves) {
  StartGame();
  MovePointerTo(580, 110);
  EXPECT_EQ(mouse::driver::X(), 580);
  EXPECT_EQ(mouse::driver::Y(), 110);
  ShowPointer();
  ShowPointer();
  EXPECT_TRUE(mouse::driver::CursorShown());
  HidePointer();
  EXPECT_FALSE(mouse::driver::CursorShown()) << "one hide undoes one show, as they do not nest";
}

TEST_F(MousePointerTest, RangesMayBeGivenInEitherOrder) {
  StartGame();
  // The driver stops exactly on the limit, 634, without the 8 pixels that keyboard mode falls
  // back.
  SetPointerXRange(634, 0);
  MovePointerTo(700, 10);
  EXPECT_EQ(mouse::driver::X(), 634);
  SetPointerYRange(290, 274);
  MovePointerTo(10, 10);
  EXPECT_EQ(mouse::driver::Y(), 274);
}

TEST_F(MousePointerTest, KeysTypedWhileAClickIsAwaitedStayInTheBuffer) {
  headless::LoadScript("key Enter\ntype q\nclick 10 20 right\n");
  StartGame();
  // With a mouse in use Enter is no click: the wait leaves it unread and ends on the right button.
  WaitForClick();
  EXPECT_EQ(MouseX, 10);
  EXPECT_EQ(MouseY, 20);
  ASSERT_TRUE(kbd::KeyPressed()) << "the next reader gets them";
  EXPECT_EQ(kbd::ReadKey(), 13);
  EXPECT_EQ(kbd::ReadKey(), 'q');
}

TEST_F(MousePointerTest, AReleaseBeforeTheWaitIsForgotten) {
  headless::LoadScript("click 30 40\n");
  StartGame();
  mouse::driver::HostButton(0, true);
  mouse::driver::HostButton(0, false);  // during a long drawing, say
  EXPECT_NE(ClickFlag, 0);
  WaitForClick();
  EXPECT_EQ(MouseX, 30) << "the wait cleared the flag and took the next click";
}

}  // namespace
