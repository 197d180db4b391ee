// The headless backend driving small programs of the tests' own: when script
// input reaches the program, how virtual time passes, the tone log, the end of
// the script, and the files the runner writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/backends/headless/headless.h"
#include "platform/clock/clock.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse_driver.h"
#include "platform/devices/speaker.h"
#include "platform/graphics/text_screen.h"
#include "platform/run/program.h"

namespace {

class HeadlessRun : public testing::Test {
 protected:
  void Start(const std::string& script) {
    ASSERT_TRUE(headless::LoadScript(script));
    plat::StartRun(plat::RunSettings{});
    started_ = true;
  }
  void TearDown() override {
    if (started_) plat::FinishRun();
    headless::SetOutputDir("");
  }

  // A wait for input, as the game's waits for a key or a click are made.
  static void WaitForKey() { plat::WaitUntil(kbd::KeyPressed); }

  // The title screen's loop: a key is looked for between 55 ms delays.
  static int PollEvery55MsUntilKey(int limit) {
    int passes = 0;
    while (!kbd::KeyPressed() && passes < limit) {
      speaker::Delay(55);
      ++passes;
    }
    return passes;
  }

  static std::string OutDir() {
    std::string dir =
        testing::TempDir() + "headless_run_" + testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
  }

  static std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }

  bool started_ = false;
};

TEST_F(HeadlessRun, InputIsHandedOverOneCommandPerWaitForInput) {
  Start("key a\ntype bc\nkey Enter");
  WaitForKey();
  EXPECT_EQ(kbd::BufferedCount(), 1);
  EXPECT_EQ(kbd::ReadKey(), 'a');
  WaitForKey();
  EXPECT_EQ(kbd::BufferedCount(), 2);  // one type command is one hand-over
  EXPECT_EQ(kbd::ReadKey(), 'b');
  EXPECT_EQ(kbd::ReadKey(), 'c');
  EXPECT_EQ(kbd::ReadKey(), 13);
  EXPECT_EQ(headless::VirtualNowMs(), 0);  // waiting for input takes no time
  EXPECT_EQ(headless::CommandsLeft(), 0);
}

TEST_F(HeadlessRun, ABusyProgramGetsNoInputWithoutAWait) {
  Start("key a");
  EXPECT_EQ(PollEvery55MsUntilKey(20), 20);
  EXPECT_EQ(headless::VirtualNowMs(), 20 * 55);  // each delay runs the clock to its deadline
  WaitForKey();
  EXPECT_EQ(kbd::ReadKey(), 'a');
}

TEST_F(HeadlessRun, InputAfterAWaitInterruptsABusyLoopOnceDue) {
  Start("wait 500\nkey Esc\nkey x");
  // Due at 500, seen by the first poll after it, at the end of the 10th delay.
  EXPECT_EQ(PollEvery55MsUntilKey(100), 10);
  EXPECT_EQ(headless::VirtualNowMs(), 550);
  EXPECT_EQ(kbd::ReadKey(), 27);
  // Only the input right after the wait was due; the next waits for input again.
  EXPECT_EQ(PollEvery55MsUntilKey(4), 4);
  WaitForKey();
  EXPECT_EQ(kbd::ReadKey(), 'x');
}

TEST_F(HeadlessRun, AWaitCountsFromTheCommandBeforeIt) {
  Start("key a\nwait 300\nkey b\nwait 40\nwait 60\nkey c");
  speaker::Delay(100);
  WaitForKey();  // 'a' at 100, so 'b' is due at 400
  kbd::ReadKey();
  speaker::Delay(50);
  EXPECT_EQ(headless::VirtualNowMs(), 150);
  // Blocked for input, the clock runs on to the due time and no further.
  WaitForKey();
  EXPECT_EQ(headless::VirtualNowMs(), 400);
  EXPECT_EQ(kbd::ReadKey(), 'b');
  WaitForKey();  // two waits in a row add up
  EXPECT_EQ(headless::VirtualNowMs(), 500);
  EXPECT_EQ(kbd::ReadKey(), 'c');
}

TEST_F(HeadlessRun, ADelayShorterThanThePendingWaitEndsOnItsOwnDeadline) {
  Start("wait 1000\nkey a");
  EXPECT_FALSE(plat::WaitUntil(kbd::KeyPressed, 700));
  EXPECT_EQ(headless::VirtualNowMs(), 700);
  EXPECT_TRUE(plat::WaitUntil(kbd::KeyPressed, 5000));
  EXPECT_EQ(headless::VirtualNowMs(), 1000);
}

TEST_F(HeadlessRun, ClickMovesThenPressesAndReleases) {
  static int s_events = 0, s_x = -1, s_y = -1;
  s_events = 0;
  Start("move 100 200\nclick 50 60 middle");
  mouse::Registers r;
  r.ax = 0;
  mouse::Int33(r);
  ASSERT_NE(r.ax, 0);
  r = {};
  r.ax = 0x0C;
  r.cx = mouse::kEventLeftReleased | mouse::kEventRightReleased | mouse::kEventMiddleReleased;
  mouse::FarAddressOf(
      [](mouse::Registers& regs) {
        ++s_events;
        s_x = regs.cx;
        s_y = regs.dx;
      },
      r.es, r.dx);
  mouse::Int33(r);
  plat::WaitUntil([] { return mouse::driver::X() == 100; });
  EXPECT_EQ(mouse::driver::Y(), 200);
  EXPECT_EQ(s_events, 0);  // moving is not a release
  plat::WaitUntil([] { return s_events > 0; });
  EXPECT_EQ(s_events, 1);
  EXPECT_EQ(s_x, 50);
  EXPECT_EQ(s_y, 60);
}

TEST_F(HeadlessRun, ToneLogLaysTonesOutByTheProgramClock) {
  Start("");
  speaker::Sound(440);
  speaker::Delay(20);
  speaker::Sound(500);  // a new tone ends the one before
  speaker::Delay(10);
  speaker::NoSound();
  speaker::NoSound();  // silence twice is still nothing
  speaker::Delay(5);
  speaker::Sound(300);
  speaker::Delay(7);
  const std::vector<headless::Tone> expected = {{0, 440, 20}, {20, 500, 10}, {35, 300, 7}};
  EXPECT_EQ(headless::ToneLog(), expected);  // the last one, still sounding, so far
  EXPECT_EQ(headless::FormatToneLog(), "0 440 20\n20 500 10\n35 300 7\n");
  speaker::Delay(3);
  plat::FinishRun();
  started_ = false;
  EXPECT_EQ(headless::ToneLog().back(), (headless::Tone{35, 300, 10}));  // closed at the end of the run
  plat::StartRun(plat::RunSettings{});
  started_ = true;
  EXPECT_TRUE(headless::ToneLog().empty());
}

TEST_F(HeadlessRun, TheRunEndsWithCode3WhenTheScriptRunsOutWhileWaitingForInput) {
  Start("key a");
  WaitForKey();
  kbd::ReadKey();
  testing::internal::CaptureStderr();
  try {
    WaitForKey();
    ADD_FAILURE() << "the wait for input came back";
  } catch (const plat::HaltSignal& halt) {
    EXPECT_EQ(halt.exit_code, 3);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "script ended while the program waits for input\n");
  // A delay still runs: only a wait for input needs the script.
  speaker::Delay(10);
  EXPECT_EQ(headless::VirtualNowMs(), 10);
}

TEST_F(HeadlessRun, WithNoScriptLoadedAWaitForInputEndsTheRun) {
  headless::UnloadScript();
  plat::StartRun(plat::RunSettings{});
  started_ = true;
  testing::internal::CaptureStderr();
  EXPECT_THROW(WaitForKey(), headless::ScriptEnded);
  testing::internal::GetCapturedStderr();
}

TEST_F(HeadlessRun, FilesAreWrittenWhenTheProgramWaitsForInputBeforeTheNextInput) {
  std::string dir = OutDir();
  headless::SetOutputDir(dir);
  Start("tones t.log\ntext sub/screen.txt\nshot s.png\nkey a\nwait 30\ntones late.log\nkey b\ntext end.txt");
  speaker::Sound(660);
  speaker::Delay(10);
  speaker::NoSound();
  EXPECT_FALSE(std::filesystem::exists(dir + "/t.log"));  // not while the program is busy
  textscr::SetActive(true);
  textscr::GotoXY(3, 2);
  textscr::WriteLn("Thanks  ");
  WaitForKey();
  EXPECT_EQ(ReadAll(dir + "/t.log"), "0 660 10\n");
  std::string expected_text = "\n  Thanks\n" + std::string(23, '\n');
  EXPECT_EQ(ReadAll(dir + "/sub/screen.txt"), expected_text);
  EXPECT_EQ(ReadAll(dir + "/s.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
  kbd::ReadKey();
  // After a wait, the files before the input are written as soon as it is due.
  speaker::Sound(200);
  speaker::Delay(40);
  EXPECT_EQ(ReadAll(dir + "/late.log"), "0 660 10\n10 200 30\n");
  EXPECT_EQ(kbd::ReadKey(), 'b');
  testing::internal::CaptureStderr();
  EXPECT_THROW(WaitForKey(), headless::ScriptEnded);  // the last file, then the end
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(std::filesystem::exists(dir + "/end.txt"));
}

TEST_F(HeadlessRun, AFileThatCannotBeWrittenEndsTheRunWithCode4) {
  std::string dir = OutDir();
  std::ofstream(dir + "/plain") << "x";
  headless::SetOutputDir(dir);
  Start("text plain/inside.txt\nkey a");
  testing::internal::CaptureStderr();
  try {
    WaitForKey();
    ADD_FAILURE() << "the run went on";
  } catch (const plat::HaltSignal& halt) {
    EXPECT_EQ(halt.exit_code, headless::kExitRunnerFailed);
  }
  EXPECT_NE(testing::internal::GetCapturedStderr().find("script line 1: cannot write"), std::string::npos);
}

}  // namespace
