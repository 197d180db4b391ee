/*
 * Checks the runtime services a program leans on during a run: random numbers, parameters, text
 * output, the halt on a runtime error, and memory. Their state belongs to the run, so several
 * tests start or reset a run again and look for what was carried over. The fixture finishes a run
 * after each test, so each test must have started one.
 */
#include "platform/run/runtime.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sstream>

#include "platform/backends/headless/headless.h"
#include "platform/run/program.h"
#include "platform/run/run_state.h"

namespace {

class RuntimeTest : public ::testing::Test {
 protected:
  void Start(const plat::RunSettings& settings = {}) {
    ASSERT_TRUE(headless::LoadScript(""));
    plat::StartRun(settings);
  }
  void TearDown() override { plat::FinishRun(); }
};

TEST_F(RuntimeTest, RandomStartsFromAFixedSeedAndStaysInRange) {
  Start();
  EXPECT_EQ(rtl::RandSeed(), 0u);
  int first[5];
  for (int& value : first) value = rtl::Random(100);
  // The exact values and the seed after them pin the generator itself: a recorded seed can only
  // repeat a game if the same numbers follow from it.
  EXPECT_EQ(std::vector<int>(first, first + 5), (std::vector<int>{0, 3, 86, 20, 27}));
  EXPECT_EQ(rtl::RandSeed(), 1172187917u);

  std::set<int> seen;
  for (int i = 0; i < 5000; ++i) {
    int value = rtl::Random(7);
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 7);
    seen.insert(value);
  }
  EXPECT_EQ(seen.size(), 7u);
  EXPECT_EQ(rtl::Random(1), 0);
  EXPECT_EQ(rtl::Random(0), 0);
  EXPECT_EQ(rtl::Random(-3), 0);
}

TEST_F(RuntimeTest, RandomizeTakesTheSeedSettingAndTheRunResetsIt) {
  plat::RunSettings settings;
  settings.has_seed = true;
  settings.seed = 12345;
  settings.args = {"k", "x"};
  Start(settings);
  rtl::Randomize();
  EXPECT_EQ(rtl::RandSeed(), 12345u);
  EXPECT_EQ(rtl::ParamCount(), 2);
  // Finishing and starting again must bring back seed 0 and drop both parameters. The second run
  // is left for TearDown to finish.
  plat::FinishRun();
  Start();
  EXPECT_EQ(rtl::RandSeed(), 0u);
  EXPECT_EQ(rtl::ParamCount(), 0);
}

TEST_F(RuntimeTest, RunErrorReportsThreeDigitsThenHalts) {
  Start();
  std::ostringstream out;
  rtl::SetOutput(&out);
  rtl::WriteLn("Graphics Error:");
  try {
    rtl::RunError(2);
    FAIL() << "RunError returned";
  } catch (const plat::HaltSignal& halt) {
    EXPECT_EQ(halt.exit_code, 2);
  }
  EXPECT_EQ(out.str(), "Graphics Error:\nRuntime error 002 at 0000:0000.\n");
  EXPECT_EQ(rtl::RunErrorText(203), "Runtime error 203 at 0000:0000.");
  // The reset sends output back to standard output. The stream keeps its 48 characters, 16 for the
  // first line and 32 for the second, so "back" did not reach it.
  plat::ResetRunState();
  testing::internal::CaptureStdout();
  rtl::WriteLn("back");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "back\n");
  EXPECT_EQ(out.str().size(), 48u);
}

TEST_F(RuntimeTest, GetMemIsZeroedEveryRun) {
  Start();
  for (int run = 0; run < 2; ++run) {
    auto* block = static_cast<uint8_t*>(rtl::GetMem(4096));
    for (int i = 0; i < 4096; ++i) ASSERT_EQ(block[i], 0);
    // Filling the block with 0xAB means that memory handed out again in the second round only
    // passes if it was cleared anew.
    std::memset(block, 0xAB, 4096);
    ASSERT_NE(rtl::GetMem(0), nullptr);
    plat::ReleaseRunMemory();  // the leak checker sees what is not freed
  }
}

}  // namespace
