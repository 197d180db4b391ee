// Start-up, results, pages, palette and viewports of the graphics service.
#include <string>

#include "platform/backends/headless/headless.h"
#include "platform/clock/clock.h"
#include "platform/graphics/text_screen.h"
#include "tests/platform/graph_fixture.h"

namespace {

using GraphCoreTest = GraphTest;

// Lets the screen be presented, so that ScreenChanged tells of what follows.
void Settle() {
  plat::WaitUntil([] { return false; }, plat::NowMs() + 50);
}

// Each test starts its own runs because the settings differ. TearDown finishes the one still open,
// so a loop that finishes all of its runs is followed by one more Start.
class GraphStartupTest : public testing::Test {
 protected:
  void Start(int16_t adapter, const std::string& missing = "") {
    plat::RunSettings settings;
    settings.adapter = adapter;
    settings.missing_font = missing;
    plat::StartRun(settings);
  }
  void TearDown() override { plat::FinishRun(); }
};

TEST_F(GraphStartupTest, DetectionReportsTheAdapterAndItsHighestMode) {
  // The mode and max_y are compared only after a successful start, so in the row for adapter -2
  // they have no effect.
  struct Case {
    int16_t adapter;
    int result;
    int16_t driver, mode;
    int max_y;
  } cases[] = {
      {gfx::VGA, gfx::grOk, gfx::VGA, gfx::VGAHi, 479},  {gfx::EGA, gfx::grOk, gfx::EGA, gfx::EGAHi, 349},
      {gfx::CGA, gfx::grOk, gfx::CGA, 4, 349},  // accepted here; the game refuses it
      {gfx::HercMono, gfx::grOk, gfx::HercMono, 0, 349}, {-2, gfx::grNotDetected, gfx::grNotDetected, 0, 349},
  };
  for (const Case& c : cases) {
    Start(c.adapter);
    // InitGraph writes the driver and mode it chose into these, or grNotDetected into the driver
    // when it finds none, so they are set anew for each adapter.
    int16_t driver = gfx::Detect;
    int16_t mode = 0;
    gfx::InitGraph(driver, mode, "");
    EXPECT_EQ(gfx::GraphResult(), c.result) << c.adapter;
    EXPECT_EQ(driver, c.driver) << c.adapter;
    EXPECT_EQ(gfx::GraphicsActive(), c.result == gfx::grOk);
    if (c.result == gfx::grOk) {
      EXPECT_EQ(mode, c.mode) << c.adapter;
      EXPECT_EQ(gfx::GetMaxY(), c.max_y) << c.adapter;
      EXPECT_FALSE(textscr::Active());
    }
    // Mode 1 is 640 x 350 on both, so a VGA comes down from a last row of 479 to 349 here. Each
    // reading of GraphResult clears the code, so the last one tells of mode 3 alone.
    if (c.driver == gfx::VGA || c.driver == gfx::EGA) {
      gfx::SetGraphMode(1);
      EXPECT_EQ(gfx::GraphResult(), gfx::grOk);
      EXPECT_EQ(gfx::GetMaxX(), 639);
      EXPECT_EQ(gfx::GetMaxY(), 349);
      gfx::SetGraphMode(3);
      EXPECT_EQ(gfx::GraphResult(), gfx::grInvalidMode);
    }
    plat::FinishRun();
  }
  Start(gfx::VGA);
}

TEST_F(GraphStartupTest, RegistrationFailsOnlyForTheMissingItem) {
  struct Case {
    const char* missing;
    int driver, gothic, sans, small;
  } cases[] = {
      {"", 0, gfx::GothicFont, gfx::SansSerifFont, gfx::SmallFont},
      {"EGA/VGA", gfx::grInvalidDriver, gfx::GothicFont, gfx::SansSerifFont, gfx::SmallFont},
      {"Gothic", 0, gfx::grInvalidFont, gfx::SansSerifFont, gfx::SmallFont},
      {"SansSerif", 0, gfx::GothicFont, gfx::grInvalidFont, gfx::SmallFont},
      {"Small", 0, gfx::GothicFont, gfx::SansSerifFont, gfx::grInvalidFont},
  };
  for (const Case& c : cases) {
    Start(gfx::VGA, c.missing);
    // Registering a font returns its number, or a negative code on failure. For the driver just
    // the sign is compared.
    EXPECT_EQ(gfx::RegisterBGIdriver(gfx::EgaVgaDriver) < 0, c.driver < 0) << c.missing;
    if (c.driver < 0) {
      // This reading also clears the driver's error, which would otherwise still stand at the
      // check after the fonts.
      EXPECT_EQ(gfx::GraphResult(), c.driver);
      EXPECT_EQ(gfx::GraphErrorMsg(c.driver), "Invalid device driver file (EGAVGA.BGI)");
    }
    EXPECT_EQ(gfx::RegisterBGIfont(gfx::GothicFontData), c.gothic) << c.missing;
    EXPECT_EQ(gfx::RegisterBGIfont(gfx::SansSerifFontData), c.sans) << c.missing;
    EXPECT_EQ(gfx::RegisterBGIfont(gfx::SmallFontData), c.small) << c.missing;
    bool font_missing = c.gothic < 0 || c.sans < 0 || c.small < 0;
    // A later success does not clear an error: with Gothic missing, the two fonts registered after
    // it leave grInvalidFont standing.
    EXPECT_EQ(gfx::GraphResult(), font_missing ? gfx::grInvalidFont : gfx::grOk) << c.missing;
    plat::FinishRun();
  }
  // A missing font cannot be selected either.
  Start(gfx::VGA, "Gothic");
  int16_t driver = gfx::Detect;
  int16_t mode = 0;
  gfx::InitGraph(driver, mode, "");
  // Sets a known style, with a text height of 9, for the refused calls to leave in place.
  gfx::SetTextStyle(gfx::SmallFont, gfx::HorizDir, 4);
  gfx::SetTextStyle(gfx::GothicFont, gfx::HorizDir, 1);
  EXPECT_EQ(gfx::GraphResult(), gfx::grFontNotFound);
  EXPECT_EQ(gfx::TextHeight("M"), 9) << "the style stays as it was";
  gfx::SetTextStyle(gfx::TriplexFont, gfx::HorizDir, 1);
  EXPECT_EQ(gfx::GraphResult(), gfx::grFontNotFound) << "not carried at all";
}

TEST_F(GraphCoreTest, GraphResultIsClearedByReadingIt) {
  gfx::SetViewPort(10, 10, 5, 5, true);
  gfx::SetLineStyle(9, 0, gfx::NormWidth);  // the last error is the one kept
  EXPECT_EQ(gfx::GraphResult(), gfx::grError);
  EXPECT_EQ(gfx::GraphResult(), gfx::grOk);
  EXPECT_EQ(gfx::GraphErrorMsg(gfx::grOk), "No error");
  EXPECT_EQ(gfx::GraphErrorMsg(gfx::grNotDetected), "Graphics hardware not detected");
  gfx::CloseGraph();
  gfx::Line(0, 0, 5, 5);
  EXPECT_EQ(gfx::GraphResult(), gfx::grNoInitGraph);
}

TEST_F(GraphCoreTest, BackgroundColourIsPaletteEntryZeroTakenFromTheEntryGiven) {
  EXPECT_EQ(gfx::EgaRgb(0), 0x000000u);
  // Bits 0 to 2 give blue, green and red at 0xAA, and bits 3 to 5 add 0x55 to the same three. So
  // 20 is 16 + 4, green 0x55 and red 0xAA, and 57 is 32 + 16 + 8 + 1, 0x55 in all three with 0xAA
  // more in blue.
  EXPECT_EQ(gfx::EgaRgb(20), 0xAA5500u);
  EXPECT_EQ(gfx::EgaRgb(57), 0x5555FFu);
  EXPECT_EQ(gfx::EgaRgb(63), 0xFFFFFFu);
  EXPECT_EQ(gfx::ShownRgb(6), 0xAA5500u) << "brown by default";
  EXPECT_EQ(gfx::ShownRgb(8), 0x555555u);
  // The game's start-up: colour 6 shows black, then the background grey.
  gfx::SetPalette(6, 0);
  EXPECT_EQ(gfx::ShownRgb(6), 0x000000u);
  gfx::SetBkColor(7);
  EXPECT_EQ(gfx::GetBkColor(), 7);
  EXPECT_EQ(gfx::ShownRgb(0), 0xAAAAAAu);
  EXPECT_EQ(headless::Frame()[0], 0xAAAAAAu) << "pixels of colour 0 change at once";
  gfx::SetBkColor(6);
  EXPECT_EQ(gfx::ShownRgb(0), 0x000000u) << "entry 6 as it is now, not as it was";
  // Entry 0 is made blue first, so the black that follows cannot be left over from entry 6.
  gfx::SetBkColor(1);
  gfx::SetBkColor(0);
  EXPECT_EQ(gfx::ShownRgb(0), 0x000000u) << "0 always gives black";
  // Entries end at 15 and colours at 63, so both calls are refused and entry 3 keeps its cyan.
  gfx::SetPalette(16, 1);
  gfx::SetPalette(3, 64);
  EXPECT_EQ(gfx::GraphResult(), gfx::grError);
  EXPECT_EQ(gfx::ShownRgb(3), 0x00AAAAu);
}

TEST_F(GraphCoreTest, PagesAreDrawnAndShownIndependently) {
  gfx::SetActivePage(1);
  Settle();
  gfx::SetFillStyle(gfx::SolidFill, 4);
  gfx::Bar(0, 0, 9, 9);
  EXPECT_FALSE(plat::ScreenChanged()) << "the hidden page changed, not the shown one";
  EXPECT_EQ(gfx::PagePixels(0)[0], 0);
  EXPECT_EQ(gfx::PagePixels(1)[0], 4);
  gfx::SetVisualPage(1);
  EXPECT_TRUE(plat::ScreenChanged());
  EXPECT_EQ(headless::Frame()[0], 0xAA0000u);
  Settle();
  gfx::PutPixel(20, 20, 2);
  EXPECT_TRUE(plat::ScreenChanged());
  Settle();
  // No pixel drawn here has colour 1, yet a new palette entry alone counts as a change of the
  // screen.
  gfx::SetPalette(1, 9);
  EXPECT_TRUE(plat::ScreenChanged());
  gfx::SetActivePage(0);
  gfx::ClearDevice();  // the active page only
  EXPECT_EQ(gfx::PagePixels(1)[0], 4);
}

TEST_F(GraphCoreTest, ViewportsShiftCoordinatesAndClipOnlyWhenAsked) {
  gfx::SetViewPort(100, 50, 109, 59, true);
  EXPECT_EQ(gfx::GetX(), 0);
  // In screen columns the line runs from 95 to 120, and clipping cuts it to 100 to 109.
  gfx::Line(-5, 5, 20, 5);
  EXPECT_EQ(InkBox(0, 0, 639, 349), (Box{100, 55, 109, 55}));
  gfx::SetViewPort(100, 50, 109, 59, false);
  gfx::Line(-5, 6, 20, 6);
  // The box covers both lines, so its top is still row 55 from the first one.
  EXPECT_EQ(InkBox(0, 0, 639, 349), (Box{95, 55, 120, 56}));
  gfx::SetViewPort(200, 60, 300, 100, true);
  gfx::SetViewPort(-1, 0, 10, 10, true);  // refused, the old one stays
  EXPECT_EQ(gfx::GraphResult(), gfx::grError);
  gfx::PutPixel(0, 0, 9);
  EXPECT_EQ(Px(200, 60), 9);
  // Reading is shifted by the viewport just as drawing is: (0, 0) is screen pixel (200, 60).
  EXPECT_EQ(gfx::GetPixel(0, 0), 9);
  // ClearViewPort clears the viewport alone and homes the current position.
  gfx::SetViewPort(100, 50, 109, 59, true);
  gfx::MoveTo(3, 4);
  gfx::ClearViewPort();
  EXPECT_EQ(gfx::GetX(), 0);
  EXPECT_EQ(gfx::GetY(), 0);
  // The clearing cuts the middle out of the unclipped line, whose ends outside the viewport stay.
  EXPECT_EQ(Count(100, 50, 109, 59, 15), 0);
  EXPECT_EQ(Px(95, 56), 15);
  EXPECT_EQ(Px(200, 60), 9);
}

}  // namespace
