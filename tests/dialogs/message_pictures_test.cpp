// Every message box and the wait notice, pixel for pixel against a picture
// in tests/golden/: the area the box stands in, cut from the screen while it
// stands, so that a change elsewhere on the screen leaves the pictures alone.
// A change that moves a pixel on purpose renews them:
//   CODEFERRET_RENEW_GOLDEN=1 ctest -R golden
// Before committing a renewed picture, look at it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>

#include "dialogs/message_box.h"
#include "flow/computer_turn.h"
#include "game/code_breaker.h"
#include "game/state.h"
#include "platform/backends/headless/headless.h"
#include "platform/backends/headless/png.h"
#include "tests/dialogs/dialog_support.h"
#include "tests/support/game_fixture.h"
#include "tests/support/png_read.h"

namespace {

using namespace dialogs_test;

struct Picture {
  const char* name;  // tests/golden/NAME.png
  std::string script;
  std::function<void()> show;  // stops at the wait while the box stands
  Rect area;
  std::optional<BoxSpec> box;  // the box as the catalogue gives it
};

// The notice while the computer builds its list for five holes and eight
// colours: one progress square for each colour of hole 1.
void WaitNoticeWithProgress() {
  HoleCount = 5;
  HoleSpacing = 29;
  ColorCount = 8;
  ShowWaitNotice(1);
  ConnectSearchProgress();
  int16_t count = 0;
  BuildCandidates(Code{{1, 2, 3, 4, 5}}, 0, count);
  CandidateSearchProgress = {};
}

// Boxes in the message area are sunken but for MessageOptionsLocked; fills 0 and 7 show
// the background grey, 1 blue, 2 green, 4 red; text 15 white, 14 yellow,
// 12 light red.
const Picture kPictures[] = {
    {"message-kind-1", "", [] { ShowMessage(MessageSetupDialog); }, kInstructionArea,
     BoxSpec{{142, 83, 302, 283}, 0, false, 15}},
    {"message-kind-2", "", [] { ShowMessage(MessageOptionsLocked); }, kMessageArea,
     BoxSpec{{523, 190, 637, 265}, 7, true, 12}},
    {"message-kind-3", "", [] { ShowMessage(MessageEmptyHole); }, kMessageArea,
     BoxSpec{{523, 190, 637, 265}, 7, false, 14}},
    {"message-kind-4", "", [] { ShowMessage(MessageScoreExplained); }, kMessageArea,
     BoxSpec{{523, 190, 637, 298}, 7, false, 15}},
    {"message-kind-4-short", "", [] { ScoreHelpCount = 3, ShowMessage(MessageScoreExplained); }, kMessageArea,
     BoxSpec{{523, 190, 637, 218}, 2, false, 15}},
    {"message-kind-5", "", [] { ShowMessage(MessageNoScoreYet); }, kMessageArea,
     BoxSpec{{523, 190, 637, 250}, 4, false, 15}},
    {"message-kind-6", "", [] { ShowMessage(MessageHideACode); }, kInstructionArea,
     BoxSpec{{142, 83, 302, 283}, 1, false, 15}},
    {"message-kind-6-short", "", [] { CodeHelpCount = 3, ShowMessage(MessageHideACode); }, kInstructionArea,
     BoxSpec{{142, 133, 302, 168}, 1, false, 15}},
    {"message-kind-7", "", [] { ShowMessage(MessageCodeRefused); }, kMessageArea,
     BoxSpec{{523, 190, 637, 265}, 4, false, 15}},
    {"message-kind-8", "", [] { ShowMessage(MessagePlayerWon); }, kMessageArea,
     BoxSpec{{523, 190, 637, 260}, 2, false, 15}},
    {"message-kind-9", "", [] { ShowMessage(MessageComputerWon); }, kMessageArea,
     BoxSpec{{523, 190, 637, 320}, 2, false, 15}},
    {"message-kind-9-click-to-clear", Click(600, 282), [] { ShowMessage(MessageComputerWon); },
     kMessageArea,  // NO
     BoxSpec{{523, 190, 637, 218}, 2, false, 15}},
    {"message-kind-10", "", [] { ShowMessage(MessageGameStopped); }, kMessageArea,
     BoxSpec{{523, 190, 637, 275}, 2, false, 15}},
    {"message-kind-11", "", [] { ShowMessage(MessageOutOfRows); }, kMessageArea,
     BoxSpec{{523, 190, 637, 270}, 4, false, 15}},
    {"message-kind-12", "", [] { ShowMessage(MessageOutOfRowsAfterComputer); }, kMessageArea,
     BoxSpec{{523, 190, 637, 275}, 4, false, 15}},
    {"message-kind-13", "", [] { ShowMessage(MessageFoundAfterComputer); }, kMessageArea,
     BoxSpec{{523, 190, 637, 275}, 2, false, 15}},
    {"wait-notice", "", [] { ShowWaitNotice(1); }, kMessageArea, BoxSpec{{523, 190, 637, 245}, 7, false, 14}},
    // White progress squares besides the yellow text.
    {"wait-notice-progress", "", WaitNoticeWithProgress, kMessageArea, std::nullopt},
};

void PrintTo(const Picture& p, std::ostream* os) { *os << p.name; }

class MessagePictureTest : public GameFixture, public testing::WithParamInterface<Picture> {};

TEST_P(MessagePictureTest, MatchesItsGoldenPicture) {
  const Picture& p = GetParam();
  ASSERT_TRUE(headless::LoadScript(p.script));
  StartGame();
  SetUpDuelRow3();
  try {
    p.show();
  } catch (const headless::ScriptEnded&) {
    // the box stands at its wait for a click
  }
  if (p.box) ExpectBox(CurrentPage(), *p.box);
  std::vector<uint32_t> frame = headless::Frame();
  const int w = p.area.x2 - p.area.x1 + 1, h = p.area.y2 - p.area.y1 + 1;
  std::vector<uint32_t> crop;
  for (int y = p.area.y1; y <= p.area.y2; ++y)
    for (int x = p.area.x1; x <= p.area.x2; ++x) crop.push_back(frame[y * gfx::kScreenWidth + x]);

  const std::string golden = std::string(CF_SOURCE_DIR) + "/tests/golden/" + p.name + ".png";
  if (const char* renew = std::getenv("CODEFERRET_RENEW_GOLDEN"); renew && std::string(renew) == "1") {
    std::string why;
    ASSERT_TRUE(png::Write(golden, crop.data(), w, h, why)) << why;
    return;
  }
  png_read::Image expected;
  ASSERT_TRUE(png_read::Read(golden, expected)) << "cannot read " << golden;
  ASSERT_EQ(expected.width, w);
  ASSERT_EQ(expected.height, h);
  ASSERT_FALSE(expected.alpha);
  int differ = 0;
  for (std::size_t i = 0; i < crop.size(); ++i) differ += crop[i] != expected.pixels[i];
  if (differ != 0) {
    auto dir = std::filesystem::temp_directory_path() / "codeferret-golden";
    std::filesystem::create_directories(dir);
    std::string actual = (dir / (std::string(p.name) + ".png")).string();
    std::string why;
    png::Write(actual, crop.data(), w, h, why);
    ADD_FAILURE() << differ << " pixels differ from " << golden << "; the screen's picture is " << actual;
  }
}

INSTANTIATE_TEST_SUITE_P(golden, MessagePictureTest, testing::ValuesIn(kPictures),
                         [](const testing::TestParamInfo<Picture>& param_info) {
                           std::string name = param_info.param.name;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
