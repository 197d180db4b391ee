// The recorder as the headless backend feeds it, on small programs of the
// tests' own: what it writes for each kind of input and each kind of look
// for input, and the runner's "wait MS idle" that its recordings rely on.
#include "platform/recording/recorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/backends/headless/headless.h"
#include "platform/clock/clock.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse_driver.h"
#include "platform/devices/speaker.h"
#include "platform/run/program.h"
#include "platform/run/runtime.h"

namespace {

class Recorder : public testing::Test {
 protected:
  void TearDown() override {
    if (started_) plat::FinishRun();
    rec::Close();
  }
  void Start(const std::string& script, const plat::RunSettings& settings = {}) {
    ASSERT_TRUE(headless::LoadScript(script));
    plat::StartRun(settings);
    started_ = true;
  }
  void Finish() {
    plat::FinishRun();
    started_ = false;
  }
  static std::string Path() {
    return testing::TempDir() + "recorder_" + testing::UnitTest::GetInstance()->current_test_info()->name();
  }
  static std::string Recorded() {
    std::ifstream in(Path());
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }
  static void WaitForKey() { plat::WaitUntil(kbd::KeyPressed); }
  static void WaitForMouseAt(int x) {
    plat::WaitUntil([x] { return mouse::driver::X() == x; });
  }
  bool started_ = false;
};

constexpr const char* kHeading = "# A recorded session: replay it with codeferret-headless FILE\n";

TEST_F(Recorder, WritesEachInputWithTheWaitThatBringsItToTheSameLook) {
  ASSERT_TRUE(rec::Open(Path(), nullptr));
  plat::RunSettings settings;
  settings.args = {"k"};
  settings.mouse_installed = true;
  settings.adapter = 3;
  settings.expert_opponent = true;
  settings.challenge = "040P65DB6JEH1ZCMZM";
  Start(
      "wait 120\nkey Esc\n"                  // at a poll during delays
      "key Shift+F1\nkey NumLock+Keypad8\n"  // at waits for input
      "wait 40\ntype ab c\nkey x\nkey Space\n"
      "move 10 20\nmove 10 20\nclick 30 40 right\nclick 50 60\n",
      settings);
  rtl::SetRandSeed(0);
  rtl::Randomize();  // the clock's seed, whatever it is, is written
  uint32_t seed = rtl::RandSeed();
  while (!kbd::KeyPressed()) speaker::Delay(50);  // the key comes at 120, within a delay
  kbd::ReadKey();
  for (int i = 0; i < 5; ++i) {
    WaitForKey();
    while (kbd::KeyPressed()) kbd::ReadKey();
  }
  WaitForMouseAt(10);
  WaitForMouseAt(30);
  WaitForMouseAt(50);
  Finish();
  EXPECT_EQ(Recorded(), std::string(kHeading) + "options --seed " + std::to_string(seed) +
                            " --keyboard --opponent expert --challenge 040P65DB6JEH1ZCMZM --adapter EGA\n"
                            "wait 120\nkey Esc\n"
                            "wait 30 idle\nkey Shift+F1\nkey NumLock+Keypad8\n"
                            "wait 40 idle\ntype ab c\nkey x\nkey Space\n"
                            "move 10 20\nclick 30 40 right\nclick 50 60\n");
}

// A key or click is on disk at the next wait for input; pointer moves alone
// wait for a second after the last write, so that a move costs no write.
TEST_F(Recorder, ClicksReachTheDiskAtOnceAndMovesAloneWithinASecond) {
  ASSERT_TRUE(rec::Open(Path(), nullptr));
  plat::RunSettings settings;
  settings.mouse_installed = true;
  Start(
      "wait 10 idle\nclick 30 40\nwait 10 idle\nmove 50 20\nwait 1500 idle\nmove 60 20\n"
      "wait 10 idle\nmove 70 20\n",
      settings);
  rtl::Randomize();
  WaitForMouseAt(30);
  WaitForMouseAt(50);
  EXPECT_NE(Recorded().find("click 30 40\n"), std::string::npos) << Recorded();
  EXPECT_EQ(Recorded().find("move 50 20"), std::string::npos) << Recorded();
  WaitForMouseAt(60);
  EXPECT_NE(Recorded().find("move 50 20\n"), std::string::npos) << Recorded();
  WaitForMouseAt(70);
  EXPECT_EQ(Recorded().find("move 60 20"), std::string::npos) << Recorded();
  Finish();
  EXPECT_NE(Recorded().find("move 60 20\nwait 10 idle\nmove 70 20\n"), std::string::npos) << Recorded();
}

// A daily run's recording replays as the daily run: its first game's code
// is drawn from the day's seed afresh, which --seed alone would not do.
TEST_F(Recorder, ADailyRunIsWrittenWithItsDay) {
  ASSERT_TRUE(rec::Open(Path(), nullptr));
  plat::RunSettings settings;
  settings.has_seed = true;
  settings.seed = 20270102;
  settings.daily = true;
  Start("key a\n", settings);
  rtl::Randomize();
  WaitForKey();
  Finish();
  EXPECT_EQ(Recorded(), std::string(kHeading) + "options --daily 2027-01-02\nkey a\n");
}

TEST_F(Recorder, ARecordingReplaysToTheSameLooks) {
  // A key at a poll, a click at a wait: replayed, the program sees them at
  // the same times and in the same kind of wait.
  const std::string script = "wait 75\nkey a\nwait 333\nclick 5 5\n";
  auto play = [](int64_t& key_at, int64_t& click_at) {
    while (!kbd::KeyPressed()) speaker::Delay(20);
    key_at = headless::VirtualNowMs();
    kbd::ReadKey();
    speaker::Delay(100);
    WaitForMouseAt(5);
    click_at = headless::VirtualNowMs();
  };
  ASSERT_TRUE(rec::Open(Path(), nullptr));
  Start(script);
  int64_t key_at = 0, click_at = 0;
  play(key_at, click_at);
  Finish();
  Start(Recorded());
  int64_t again_key_at = 0, again_click_at = 0;
  play(again_key_at, again_click_at);
  // The key arrives at 75, in a delay, and is seen when the delay is over;
  // the wait before the click counts from the key's arrival.
  EXPECT_EQ(key_at, 80);
  EXPECT_EQ(click_at, 75 + 333);
  EXPECT_EQ(again_key_at, key_at);
  EXPECT_EQ(again_click_at, click_at);
}

TEST_F(Recorder, AnIdleWaitHandsItsInputOnlyToAWaitForInput) {
  Start("wait 50 idle\nkey a");
  // Polls during delays past the due time do not get it...
  for (int i = 0; i < 4; ++i) {
    speaker::Delay(30);
    EXPECT_FALSE(kbd::KeyPressed()) << "at " << headless::VirtualNowMs();
  }
  // ...the next wait for input does, at once.
  WaitForKey();
  EXPECT_EQ(headless::VirtualNowMs(), 120);
  EXPECT_EQ(kbd::ReadKey(), 'a');
}

TEST_F(Recorder, AnIdleOfTwoDaysIsWrittenAsWaitsTheReplayTakes) {
  constexpr int64_t kDayMs = 86'400'000;
  ASSERT_TRUE(rec::Open(Path(), nullptr));
  Start("wait 86400000 idle\nwait 86400000 idle\nwait 5 idle\nkey a\n");
  WaitForKey();
  EXPECT_EQ(headless::VirtualNowMs(), 2 * kDayMs + 5);
  Finish();
  const std::string recorded = Recorded();
  EXPECT_NE(recorded.find("\nwait 86400000 idle\nwait 86400000 idle\nwait 5 idle\nkey a\n"),
            std::string::npos)
      << recorded;
  Start(recorded);
  WaitForKey();
  EXPECT_EQ(headless::VirtualNowMs(), 2 * kDayMs + 5);
  EXPECT_EQ(kbd::ReadKey(), 'a');
}

// The named file stays the old one until the run has an input on disk,
// then is the run's and grows: a game killed before its first input loses
// nothing, one killed after leaves a recording. A recorder opened and
// closed with no run leaves the old file too.
TEST_F(Recorder, TheOldFileStaysUntilAnInputIsOnDisk) {
  const std::string old = std::string(kHeading) + "options --seed 77\nwait 5\nkey Enter\n";
  auto beside = [] {
    std::vector<std::string> names;
    const std::string name = std::filesystem::path(Path()).filename().string() + ".";
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(Path()).parent_path()))
      if (entry.path().filename().string().rfind(name, 0) == 0) names.push_back(entry.path().string());
    return names;
  };
  std::ofstream(Path(), std::ios::binary) << old;
  ASSERT_TRUE(rec::Open(Path(), nullptr));
  rec::Close();
  EXPECT_EQ(Recorded(), old) << "no run";
  EXPECT_TRUE(beside().empty());

  ASSERT_TRUE(rec::Open(Path(), nullptr));
  Start("wait 10 idle\nkey a\nwait 10 idle\nkey b\n");
  rtl::Randomize();
  const std::string options = "options --seed " + std::to_string(rtl::RandSeed()) + "\n";
  WaitForKey();  // its options line on disk beside, the key not yet
  EXPECT_EQ(Recorded(), old);
  EXPECT_EQ(beside().size(), 1u);
  kbd::ReadKey();
  WaitForKey();  // the first key on disk at the wait before the second
  EXPECT_EQ(Recorded(), kHeading + options + "wait 10 idle\nkey a\n");
  EXPECT_TRUE(beside().empty());
  kbd::ReadKey();
  Finish();
  EXPECT_EQ(Recorded(), kHeading + options + "wait 10 idle\nkey a\nwait 10 idle\nkey b\n");
}

TEST_F(Recorder, AFileThatCannotBeMadeIsRefusedWithItsReason) {
  std::string why;
  EXPECT_FALSE(rec::Open(testing::TempDir() + "no/such/folder/x.replay", &why));
  EXPECT_NE(why.find("cannot write record file"), std::string::npos) << why;
  EXPECT_NE(why.find("No such file or directory"), std::string::npos) << why;
  EXPECT_FALSE(rec::Recording());
}

}  // namespace
