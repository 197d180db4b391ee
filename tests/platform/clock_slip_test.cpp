#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/backends/headless/headless.h"
#include "platform/clock/clock.h"
#include "platform/run/program.h"

namespace {

std::vector<std::pair<int64_t, int64_t>> g_slips;  // (real ms, ms late)
void NoteSlip(int64_t real_ms, int64_t late_ms) { g_slips.emplace_back(real_ms, late_ms); }

// A delay whose wait woke late_ms after its deadline (the virtual clock
// stands in for a busy machine), then ran_ms of running before the next
// look at the clock: where the program's clock is then, and the slips heard.
struct Case {
  const char* what;
  int64_t late_ms, ran_ms;
  int64_t clock_after_deadline_ms;  // where NowMs() stands, past the deadline
  std::vector<int64_t> slips_late_ms;
};

TEST(ClockSlipTest, ALateWakeKeepsItsDeadlineUntilTheToleranceOrTheSoundIsPast) {
  const Case cases[] = {
      {"on time", 0, 0, 0, {}},
      {"10 ms late: within the tolerance", 10, 0, 0, {}},
      {"10 ms late, then 1 ms of running: the running is counted", 10, 1, 11, {11}},
      {"15 ms late, the sound not yet there: kept", 15, 0, 0, {}},
      {"15 ms late, then 10 ms of running: still kept", 15, 10, 0, {}},
      {"15 ms late, then 11 ms of running: the clock takes the real time", 15, 11, 26, {26}},
      {"on time, then 11 ms of running", 0, 11, 11, {11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(headless::LoadScript(""));
    plat::StartRun(plat::RunSettings{});
    g_slips.clear();
    plat::SetClockSlipObserver(NoteSlip);
    int64_t deadline_ms = plat::NowMs() + 5;
    headless::SetVirtualTime(deadline_ms + c.late_ms);
    EXPECT_FALSE(plat::WaitUntil([] { return false; }, deadline_ms));
    headless::SetVirtualTime(deadline_ms + c.late_ms + c.ran_ms);
    EXPECT_EQ(plat::NowMs() - deadline_ms, c.clock_after_deadline_ms);
    std::vector<int64_t> late;
    for (const auto& slip : g_slips) late.push_back(slip.second);
    EXPECT_EQ(late, c.slips_late_ms);
    for (const auto& slip : g_slips) EXPECT_EQ(slip.first, deadline_ms + c.late_ms + c.ran_ms);
    plat::SetClockSlipObserver(nullptr);
    plat::FinishRun();
  }
}

}  // namespace
