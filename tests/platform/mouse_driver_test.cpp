/*
 * Drives the mouse driver from its two sides. The program's side goes through interrupt calls with
 * a function number in `ax`, and the host's side goes through pointer moves and button changes.
 * Results are read from the driver's accessors, from returned registers, or from the events that
 * an installed routine collects in a global list. Driver and list outlive a single test, so the
 * fixture resets both before each one.
 */
#include "platform/devices/mouse_driver.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using mouse::Registers;

// Int33 gets the registers by reference and writes its answers into them, so the returned copy
// holds results such as `ax` and `bx`, not just the arguments.
Registers Call(uint16_t ax, uint16_t cx = 0, uint16_t dx = 0, uint16_t es = 0) {
  Registers regs;
  regs.ax = ax;
  regs.cx = cx;
  regs.dx = dx;
  regs.es = es;
  mouse::Int33(regs);
  return regs;
}

std::vector<Registers> g_events;
void RecordEvent(Registers& regs) { g_events.push_back(regs); }

// Function 0x0C takes the event mask in `cx` and the routine's address in `es:dx`. FarAddressOf
// supplies a segment and offset pair for the function pointer, and the driver must find the
// routine again from that pair.
void InstallRecorder(uint16_t mask) {
  uint16_t segment = 0, offset = 0;
  mouse::FarAddressOf(RecordEvent, segment, offset);
  Call(0x0C, mask, offset, segment);
}

class MouseDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mouse::driver::Reset();
    g_events.clear();
  }
};

// The range is narrowed and the cursor shown first, so that the reset has something to undo. The
// centre of 640 by 350 is 320, 175.
TEST_F(MouseDriverTest, ResetAnswersThreeButtonsAndLeavesHiddenCentredWholeScreen) {
  Call(0x07, 100, 200);
  Call(0x01);
  Registers regs = Call(0x00);
  EXPECT_EQ(regs.ax, 0xFFFF);
  EXPECT_EQ(regs.bx, 3);
  EXPECT_FALSE(mouse::driver::CursorShown());
  EXPECT_EQ(mouse::driver::X(), 320);
  EXPECT_EQ(mouse::driver::Y(), 175);
  EXPECT_EQ(mouse::driver::MinX(), 0);
  EXPECT_EQ(mouse::driver::MaxX(), 639);
  EXPECT_EQ(mouse::driver::MaxY(), 349);
  EXPECT_EQ(mouse::driver::EventMask(), 0);
}

TEST_F(MouseDriverTest, NoDriverAnswersZeroAndIgnoresEverything) {
  mouse::driver::SetInstalled(false);
  EXPECT_EQ(Call(0x00).ax, 0);
  // 0x54 is 84, the mask of the three button releases. The press and release below would therefore
  // record an event if the driver were installed.
  InstallRecorder(0x54);
  Call(0x01);
  Call(0x04, 10, 10);
  EXPECT_FALSE(mouse::driver::CursorShown());
  EXPECT_EQ(mouse::driver::X(), 320);
  mouse::driver::HostButton(0, true);
  mouse::driver::HostButton(0, false);
  EXPECT_TRUE(g_events.empty());
}

// The counter starts at -1, so the first hide takes it to -2 and two shows are needed to reach 0,
// where the cursor is visible. If the extra show raised it to 1, the single hide would only bring
// it back to 0 and leave the cursor on screen.
TEST_F(MouseDriverTest, ShowNeverRaisesTheCounterAboveZero) {
  Call(0x02);  // -2
  Call(0x01);  // -1
  EXPECT_FALSE(mouse::driver::CursorShown());
  Call(0x01);  // 0
  Call(0x01);  // stays 0
  EXPECT_TRUE(mouse::driver::CursorShown());
  Call(0x02);  // one hide is enough
  EXPECT_FALSE(mouse::driver::CursorShown());
}

TEST_F(MouseDriverTest, SetPositionIsHeldInsideTheRanges) {
  struct Case {
    int16_t x, y;
    int want_x, want_y;
  };
  for (Case c :
       {Case{100, 200, 100, 200}, Case{-5, 400, 0, 349}, Case{700, -1, 639, 0}, Case{639, 349, 639, 349}}) {
    // The registers are unsigned, so -5 travels as 65531. The driver must read it as signed: taken
    // as it stands, it would be held at 639 instead of 0.
    Call(0x04, static_cast<uint16_t>(c.x), static_cast<uint16_t>(c.y));
    EXPECT_EQ(mouse::driver::X(), c.want_x) << c.x;
    EXPECT_EQ(mouse::driver::Y(), c.want_y) << c.y;
  }
  Call(0x07, 531, 629);
  Call(0x04, 700, 10);
  EXPECT_EQ(mouse::driver::X(), 629);
}

TEST_F(MouseDriverTest, RangesTakeEitherOrderAndPullTheCursorInside) {
  for (auto [a, b] : {std::pair<int16_t, int16_t>{634, 0}, {0, 634}}) {
    Call(0x07, static_cast<uint16_t>(a), static_cast<uint16_t>(b));
    EXPECT_EQ(mouse::driver::MinX(), 0);
    EXPECT_EQ(mouse::driver::MaxX(), 634);
  }
  Call(0x04, 630, 300);
  // The cursor was at y 300, so the new range of 100 to 250 moves it to 250 without a further
  // call.
  Call(0x08, 250, 100);  // min > max: swapped
  EXPECT_EQ(mouse::driver::MinY(), 100);
  EXPECT_EQ(mouse::driver::MaxY(), 250);
  EXPECT_EQ(mouse::driver::Y(), 250);
  // Equal ends are a valid range of one point. Host moves obey the ranges too: 500, 5 ends at 10,
  // 100.
  Call(0x07, 10, 10);
  EXPECT_EQ(mouse::driver::X(), 10);
  mouse::driver::HostMoveTo(500, 5);
  EXPECT_EQ(mouse::driver::X(), 10);
  EXPECT_EQ(mouse::driver::Y(), 100);
}

// Mask 84 is 4 + 16 + 64, the release bits of buttons 0, 1 and 2. In an event `ax` holds the bit
// that caused it, `bx` the buttons still down, and `cx` and `dx` the position.
TEST_F(MouseDriverTest, ReleaseMaskReportsReleasesOnlyWithTheirPosition) {
  InstallRecorder(84);
  mouse::driver::HostMoveTo(100, 200);
  mouse::driver::HostButton(0, true);
  EXPECT_TRUE(g_events.empty()) << "a press is not in mask 84";
  mouse::driver::HostButton(0, false);
  mouse::driver::HostMoveTo(300, 10);  // no movement bit: no call
  ASSERT_EQ(g_events.size(), 1u);
  EXPECT_EQ(g_events[0].ax, 4);
  EXPECT_EQ(g_events[0].bx, 0);
  EXPECT_EQ(g_events[0].cx, 100);
  EXPECT_EQ(g_events[0].dx, 200);

  // Two buttons released together: one call each, the state counting down.
  g_events.clear();
  mouse::driver::HostButton(1, true);
  mouse::driver::HostButton(2, true);
  // Buttons 1 and 2 count as 2 and 4 in the state, so both down is 6. The first release leaves 4
  // and the second leaves 0.
  mouse::driver::HostButton(1, false);
  mouse::driver::HostButton(2, false);
  mouse::driver::HostButton(2, false);  // already up: no event
  ASSERT_EQ(g_events.size(), 2u);
  EXPECT_EQ(g_events[0].ax, 16);
  EXPECT_EQ(g_events[0].bx, 4);
  EXPECT_EQ(g_events[1].ax, 64);
  EXPECT_EQ(g_events[1].bx, 0);
  // The earlier move to 300 made no call, yet the position was kept and appears in the later
  // events.
  EXPECT_EQ(g_events[1].cx, 300);
}

TEST_F(MouseDriverTest, MovementAndPressBitsWhenTheMaskAsksForThem) {
  InstallRecorder(mouse::kEventMoved | mouse::kEventLeftPressed);
  mouse::driver::HostMoveTo(320, 175);  // where it already is: no motion
  // From 320, 175 this is 10 pixels across and 5 down, which gives 10 mickeys in each direction.
  mouse::driver::HostMoveTo(330, 180);
  mouse::driver::HostButton(0, true);
  mouse::driver::HostButton(0, false);
  ASSERT_EQ(g_events.size(), 2u);
  EXPECT_EQ(g_events[0].ax, 1);
  EXPECT_EQ(g_events[0].si, 10);  // mickeys: 1 per pixel across
  EXPECT_EQ(g_events[0].di, 10);  // 2 per pixel down
  EXPECT_EQ(g_events[1].ax, 2);
  EXPECT_EQ(g_events[1].bx, 1);
  Call(0x00);  // reset clears the mask
  mouse::driver::HostButton(0, true);
  EXPECT_EQ(g_events.size(), 2u);
}

TEST_F(MouseDriverTest, FarAddressLeadsBackToTheRoutine) {
  uint16_t segment = 0, offset = 0;
  mouse::FarAddressOf(RecordEvent, segment, offset);
  // Address 0:0 means no routine, so a real one must never be given segment 0.
  EXPECT_NE(segment, 0);
  EXPECT_EQ(mouse::RoutineAt(segment, offset), &RecordEvent);
  EXPECT_EQ(mouse::RoutineAt(0, 0), nullptr);
}

// Each pixel is first ANDed with the screen mask and then XORed with the cursor mask. On a
// background of 7, clearing gives 0, clearing and inverting gives 15, and leaving both alone keeps
// 7. Inverting without clearing would give 8.
TEST_F(MouseDriverTest, CursorIsDrawnWithItsMasksAndClippedAtTheEdges) {
  constexpr int kW = 640, kH = 350;
  std::vector<uint8_t> frame(kW * kH, 7);
  mouse::driver::DrawCursorInto(frame.data());
  EXPECT_EQ(frame[175 * kW + 320], 7) << "hidden: nothing drawn";

  Call(0x01);
  Call(0x04, 0, 0);
  mouse::driver::DrawCursorInto(frame.data());
  EXPECT_EQ(frame[0], 0);            // the tip: screen mask clears it, no cursor bit
  EXPECT_EQ(frame[1 * kW + 1], 15);  // inside the arrow
  EXPECT_EQ(frame[1 * kW + 3], 7);   // beside it, untouched
  EXPECT_EQ(frame[10 * kW + 3], 0);  // the notch under the arrow: cleared, not inverted
  EXPECT_EQ(frame[15 * kW + 15], 7);

  // With the tip on the last pixel only that one pixel of the shape fits. The rest must be neither
  // written past the buffer nor wrapped round to another row.
  std::vector<uint8_t> corner(kW * kH, 7);
  Call(0x04, 639, 349);
  mouse::driver::DrawCursorInto(corner.data());  // the sanitizer checks the clipping
  EXPECT_EQ(corner[kW * kH - 1], 0);
  EXPECT_EQ(corner[kW * kH - 2], 7);
}

}  // namespace
