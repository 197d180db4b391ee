/*
 * Boots the program under different platform conditions and checks the globals, pictures, palette
 * and exit code that start-up leaves behind. Tests that need only an argument or a missing mouse
 * go through StartGame. The adapter and failure tests fill in RunSettings, hand them to
 * StartPlatform and only then call GraphicsStartup, since the settings have to be in place before
 * detection runs.
 */
#include <string>
#include <vector>

#include "input/mouse.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse_driver.h"
#include "platform/run/run_state.h"
#include "platform/run/runtime.h"
#include "tests/support/game_fixture.h"

namespace {

// The software cursor's pictures, top row first (X = colour 15).
const std::vector<std::string> kMask = {
    "..XXXXXXXXXXXXXX", "...XXXXXXXXXXXXX", "....XXXXXXXXXXXX", ".....XXXXXXXXXXX",
    "......XXXXXXXXXX", ".......XXXXXXXXX", "........XXXXXXXX", ".........XXXXXXX",
    "..........XXXXXX", "...........XXXXX", ".......XXXXXXXXX", "...X....XXXXXXXX",
    "..XX....XXXXXXXX", "XXXXX....XXXXXXX", "XXXXX....XXXXXXX", "XXXXXX....XXXXXX",
};
// Each X here falls on a dot of kMask in the same place: in the second row the mask has dots in
// columns 0 to 2 and the arrow its X in column 1. Keep that when changing either picture.
const std::vector<std::string> kArrow = {
    "................", ".X..............", ".XX.............", ".XXX............",
    ".XXXX...........", ".XXXXX..........", ".XXXXXX.........", ".XXXXXXX........",
    ".XXXXXXXX.......", ".XXXXXXXXX......", ".XXXXX..........", ".X..XX..........",
    ".....XX.........", "......XX........", "......XX........", ".......XX.......",
};

// Turns an image into text rows so that a mismatch prints as a drawing. The size comes from the
// image itself, so a wrong width or height fails the comparison too. Only colour 15 becomes X;
// every other colour becomes a dot.
std::vector<std::string> Picture(const void* image) {
  std::vector<std::string> rows;
  for (int y = 0; y < ImageHeight(image); ++y) {
    std::string row;
    for (int x = 0; x < ImageWidth(image); ++x) row += ImagePixel(image, x, y) == 15 ? 'X' : '.';
    rows.push_back(row);
  }
  return rows;
}

using StartupTest = GameFixture;

TEST_F(StartupTest, AnyArgumentPicksTheKeyboardCursorAndBuildsItsPictures) {
  StartGame({"x"});
  EXPECT_EQ(MousePresent, 0);
  // The pointer starts at the middle of the screen, rounded down: 639 / 2 = 319 and 349 / 2 = 174.
  EXPECT_EQ(PointerX, 319);
  EXPECT_EQ(PointerY, 174);
  EXPECT_EQ(PointerMaxX, 639);
  EXPECT_EQ(PointerMaxY, 349);
  ASSERT_NE(PointerSaveBuffer, nullptr);
  EXPECT_EQ(Picture(PointerMaskImage), kMask);
  EXPECT_EQ(Picture(PointerArrowImage), kArrow);
  EXPECT_EQ(PointerVisible, 0);
}

TEST_F(StartupTest, WithoutAMouseTheKeyboardCursorIsUsed) {
  StartGame({}, /*mouse_installed=*/false);
  EXPECT_EQ(MousePresent, 0);
  EXPECT_EQ(Picture(PointerMaskImage), kMask);
}

TEST_F(StartupTest, AMouseCountsAClickWhenAButtonIsReleased) {
  StartGame();
  ASSERT_EQ(MousePresent, 1);
  EXPECT_EQ(PointerMaskImage, nullptr);
  mouse::driver::HostMoveTo(100, 200);
  mouse::driver::HostButton(0, true);
  EXPECT_EQ(ClickFlag, 0) << "a press is no click";
  mouse::driver::HostButton(0, false);
  // The flag holds the mouse driver's event bit for a release, 1 << (2 + 2 * button): 4 for button
  // 0, 64 for button 2. The second click reads exactly 64, so the earlier 4 is not kept in it.
  EXPECT_EQ(ClickFlag, 4);
  mouse::driver::HostMoveTo(300, 20);
  EXPECT_EQ(MouseX, 100) << "the position is where the button was released";
  EXPECT_EQ(MouseY, 200);
  mouse::driver::HostButton(2, true);
  mouse::driver::HostButton(2, false);
  EXPECT_EQ(ClickFlag, 64);
}

TEST_F(StartupTest, PegPicturesAreRimmedDiscsOnBackgroundCorners) {
  StartGame();
  EXPECT_EQ(PegRadiusX, 12);
  EXPECT_EQ(PegRadiusY, 9);
  for (int peg = 1; peg <= 9; ++peg) {
    SCOPED_TRACE(peg);
    const void* image = PegImages[peg];
    // A peg spans its radius on both sides of a centre pixel: 2 * 12 + 1 = 25 wide and 2 * 9 + 1 =
    // 19 high, which puts the centre at (12, 9).
    ASSERT_EQ(ImageWidth(image), 25);
    ASSERT_EQ(ImageHeight(image), 19);
    EXPECT_EQ(ImagePixel(image, 12, 9), PegColorTable[peg]);
    EXPECT_EQ(ImagePixel(image, 12, 0), 15) << "rim at the top";
    EXPECT_EQ(ImagePixel(image, 0, 9), 15) << "rim at the left";
    EXPECT_EQ(ImagePixel(image, 24, 9), 15) << "rim at the right";
    EXPECT_EQ(ImagePixel(image, 0, 0), 0);
    EXPECT_EQ(ImagePixel(image, 24, 18), 0);
  }
}

TEST_F(StartupTest, ColourSixShowsBlackAndTheBackgroundLightGrey) {
  StartGame();
  EXPECT_EQ(gfx::ShownRgb(6), 0x000000u);
  // Colours 0 and 7 look the same on the screen, yet remain different pixel values, so pixel
  // checks must name the right one.
  EXPECT_EQ(gfx::ShownRgb(0), 0xAAAAAAu);
  EXPECT_EQ(gfx::ShownRgb(7), 0xAAAAAAu);
  EXPECT_EQ(ScreenMaxX, 639);
  EXPECT_EQ(ScreenMaxY, 349);
  EXPECT_EQ(gfx::ActivePage(), 0);
  EXPECT_EQ(gfx::VisualPage(), 0);
}

TEST_F(StartupTest, StartValuesAreDuelWithFourHolesAndSixColours) {
  StartGame();
  EXPECT_EQ(HoleCount, 4);
  EXPECT_EQ(HoleSpacing, 33);
  EXPECT_EQ(ColorCount, 6);
  // 0 marks the pressed button, so Duel is the mode chosen here.
  EXPECT_EQ(RaisedDuel, 0);
  EXPECT_EQ(RaisedSolo, 1);
  EXPECT_EQ(TalliesMode, RaisedSolo) << "the first tallies drawing lays the panel out";
  EXPECT_EQ(LeftTally, 0);
  EXPECT_EQ(RightTally, 0);
}

TEST_F(StartupTest, AnEgaAdapterIsAcceptedAsWellAsVga) {
  plat::RunSettings settings;
  settings.adapter = gfx::EGA;
  StartPlatform(settings);
  // The keys are queued beforehand because GraphicsStartup does not return to the test until
  // start-up is over.
  kbd::PushChar('x');  // through the title screen
  kbd::PushChar('x');
  GraphicsStartup();
  EXPECT_EQ(DetectedDriver, gfx::EGA);
  EXPECT_EQ(gfx::GetMaxY(), 349);
}

struct Failure {
  const char* missing;  // embedded item taken away
  int16_t adapter;      // what detection reports
  std::string output;   // what start-up writes
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of Failure.
void PrintTo(const Failure& f, std::ostream* os) {
  *os << "missing '" << f.missing << "', adapter " << f.adapter;
}

class StartupFailureTest : public GameFixture, public testing::WithParamInterface<Failure> {};

TEST_P(StartupFailureTest, WritesItsLinesAndEndsWithCode1) {
  plat::RunSettings settings;
  settings.missing_font = GetParam().missing;
  settings.adapter = GetParam().adapter;
  StartPlatform(settings);
  testing::internal::CaptureStdout();
  // Start-up ends by throwing HaltSignal; if it returned normally, code would stay -1 and the
  // check for 1 would fail.
  int code = -1;
  try {
    GraphicsStartup();
  } catch (const plat::HaltSignal& halt) {
    code = halt.exit_code;
  }
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 1);
  // Only the beginning is compared, so whatever follows a font's name and colon may vary.
  EXPECT_EQ(out.substr(0, GetParam().output.size()), GetParam().output);
}

// The missing-font cases use VGA, an accepted adapter, so that the adapter check cannot be what
// stops them.
INSTANTIATE_TEST_SUITE_P(
    Refusals, StartupFailureTest,
    testing::Values(Failure{"EGA/VGA", gfx::VGA, "EGA/VGA: "}, Failure{"Gothic", gfx::VGA, "Gothic: "},
                    Failure{"SansSerif", gfx::VGA, "SansSerif: "}, Failure{"Small", gfx::VGA, "Small: "},
                    Failure{"", gfx::CGA, "Program requires EGA or VGA and COLOR\nExecution terminated...\n"},
                    Failure{"", gfx::HercMono,
                            "Program requires EGA or VGA and COLOR\nExecution terminated...\n"}));

}  // namespace
