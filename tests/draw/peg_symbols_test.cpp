// The pegs' marks: with them shown, the eight palette pegs differ from each
// other in their light and dark pixels alone (as a player who sees no colour
// at all would see them); without them, the picture is the page.
#include "draw/peg_symbols.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "draw/board.h"
#include "draw/palette_panel.h"
#include "platform/devices/frame.h"
#include "platform/graphics/graph.h"
#include "platform/graphics/peg_marks.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr int kW = 640, kH = 350;
// The palette's peg centres at 8 colours, three to a row.
constexpr std::array<std::array<int, 2>, 8> kPaletteCentres = {
    {{28, 65}, {58, 65}, {88, 65}, {28, 90}, {58, 90}, {88, 90}, {28, 115}, {58, 115}}};

class PegSymbolsTest : public GameFixture {
 protected:
  void SetUp() override {
    StartGame();
    ColorCount = 8;
    DrawPalette(8);
  }
  void TearDown() override {
    plat::SetPegMarksShown(false);
    GameFixture::TearDown();
  }
  static std::vector<uint32_t> Rgb() {
    std::vector<uint32_t> rgb(kW * kH);
    plat::ComposeFrameRgb(rgb.data(), false);
    return rgb;
  }
};

// Light or dark, as a grey picture shows it (Rec. 601 luma, split at half).
std::vector<bool> LightDark(const std::vector<uint32_t>& rgb, int cx, int cy) {
  std::vector<bool> out;
  for (int y = cy - 9; y <= cy + 9; ++y)
    for (int x = cx - 12; x <= cx + 12; ++x) {
      uint32_t c = rgb[static_cast<size_t>(y * kW + x)];
      int luma = (299 * static_cast<int>(c >> 16 & 255) + 587 * static_cast<int>(c >> 8 & 255) +
                  114 * static_cast<int>(c & 255)) /
                 1000;
      out.push_back(luma >= 128);
    }
  return out;
}

int Differing(const std::vector<bool>& a, const std::vector<bool>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

TEST_F(PegSymbolsTest, EveryPairOfPalettePegsDiffersInGreyByAtLeastTwelvePixels) {
  plat::SetPegMarksShown(true);
  std::vector<uint32_t> rgb = Rgb();
  std::vector<std::vector<bool>> pegs;
  for (auto [x, y] : kPaletteCentres) pegs.push_back(LightDark(rgb, x, y));
  for (size_t a = 0; a < 8; ++a)
    for (size_t b = a + 1; b < 8; ++b)
      EXPECT_GE(Differing(pegs[a], pegs[b]), 12) << "colours " << a + 1 << " and " << b + 1;
}

TEST_F(PegSymbolsTest, WithoutMarksThePictureIsThePage) {
  std::vector<uint8_t> frame(kW * kH);
  plat::ComposeFrame(frame.data(), false);
  EXPECT_EQ(std::memcmp(frame.data(), gfx::PagePixels(gfx::VisualPage()), frame.size()), 0);
  uint8_t scratch[kW * kH];
  EXPECT_EQ(plat::FrameBase(scratch), gfx::PagePixels(gfx::VisualPage()));
  // Shown and hidden again: the page was never touched.
  plat::SetPegMarksShown(true);
  plat::ComposeFrame(frame.data(), false);
  EXPECT_NE(std::memcmp(frame.data(), gfx::PagePixels(gfx::VisualPage()), frame.size()), 0);
  plat::SetPegMarksShown(false);
  plat::ComposeFrame(frame.data(), false);
  EXPECT_EQ(std::memcmp(frame.data(), gfx::PagePixels(gfx::VisualPage()), frame.size()), 0);
}

// Only pegs carry marks, and only while they are whole on the screen.
TEST_F(PegSymbolsTest, AMarkGoesWithItsPeg) {
  plat::SetPegMarksShown(true);
  // Which pixels of the box around (cx, cy) the mark changes, as a pattern.
  auto mark_of = [](int cx, int cy) {
    std::vector<uint8_t> frame(kW * kH);
    plat::ComposeFrame(frame.data(), false);
    const uint8_t* page = gfx::PagePixels(gfx::VisualPage());
    std::vector<bool> changed;
    for (int y = cy - 2; y <= cy + 2; ++y)
      for (int x = cx - 3; x <= cx + 3; ++x)
        changed.push_back(frame[static_cast<size_t>(y * kW + x)] != page[y * kW + x]);
    return changed;
  };
  auto mark_pixels = [&](int cx, int cy) {
    std::vector<bool> m = mark_of(cx, cy);
    return static_cast<int>(std::count(m.begin(), m.end(), true));
  };
  EXPECT_GT(mark_pixels(28, 65), 0);
  // No Peg, the ninth entry, stays as it is.
  DrawPeg(200, 200, NoPeg);
  EXPECT_EQ(mark_pixels(200, 200), 0);
  // A peg drawn over by another colour carries the new one's mark.
  DrawPeg(300, 200, 1);
  EXPECT_EQ(mark_of(300, 200), mark_of(28, 65));  // red's
  DrawPeg(300, 200, 4);
  EXPECT_EQ(mark_of(300, 200), mark_of(28, 90));  // green's
  EXPECT_NE(mark_of(28, 90), mark_of(28, 65));
  // A box over half a peg takes its mark away; the page's own pixels show.
  gfx::SetFillStyle(gfx::SolidFill, 7);
  gfx::Bar(300, 190, 320, 201);
  EXPECT_EQ(mark_pixels(300, 200), 0);
}

// The picture under the cursor is composed once and kept while nothing
// changes, so every change of the page or of its marks must show in it.
TEST_F(PegSymbolsTest, TheKeptPictureFollowsEveryChangeOfThePageAndItsMarks) {
  static uint8_t scratch[kW * kH];
  std::vector<uint8_t> fresh(kW * kH);
  auto as_composed_now = [&] {
    const uint8_t* base = plat::FrameBase(scratch);
    plat::ComposeFrame(fresh.data(), false);
    return std::memcmp(base, fresh.data(), fresh.size()) == 0;
  };
  plat::SetPegMarksShown(true);
  EXPECT_TRUE(as_composed_now());
  DrawPeg(300, 200, 1);  // a new peg and its mark
  EXPECT_TRUE(as_composed_now());
  gfx::SetFillStyle(gfx::SolidFill, 7);
  gfx::Bar(300, 190, 320, 201);  // the peg half covered: its mark goes
  EXPECT_TRUE(as_composed_now());
  // The marks forgotten (a new run) with nothing drawn since: the pegs stay,
  // their marks go; drawn again, they come back.
  DrawPeg(400, 200, 4);
  EXPECT_TRUE(as_composed_now());
  plat::ForgetPegMarks();
  EXPECT_TRUE(as_composed_now());
  DrawPeg(400, 200, 4);
  EXPECT_TRUE(as_composed_now());
  plat::SetPegMarksShown(false);
  EXPECT_EQ(plat::FrameBase(scratch), gfx::PagePixels(gfx::VisualPage()));
  plat::SetPegMarksShown(true);
  EXPECT_TRUE(as_composed_now());
}

}  // namespace
