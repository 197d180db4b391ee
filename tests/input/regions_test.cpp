/*
 * Checks how a pointer position becomes a region number, and then a palette entry or a hole within
 * that region. Each test sets the board layout where it matters, writes the pointer position
 * straight into its globals and calls one lookup. Most positions sit on the two sides of an edge,
 * so a shift of one pixel shows. The lookups depend on the hole count, the hole spacing and the
 * board's origin, which have to change together.
 */
#include "input/regions.h"

#include "tests/support/game_fixture.h"
#include "tests/support/tones.h"

namespace {

class RegionsTest : public GameFixture {
 protected:
  void SetUp() override { StartGame({"k"}); }

  // Board layout of a game with these settings, as its set-up leaves it.
  static void Setting(int16_t holes, bool solo) {
    // These values are written out by hand and must agree with the real set-up: four holes lie 33
    // apart, five lie 29 apart, and Solo moves the board from x 122 to 220.
    HoleCount = holes;
    HoleSpacing = holes == 4 ? 33 : 29;
    PlayerBoardOrigin = solo ? BoardOrigin{220, 33} : BoardOrigin{122, 33};
  }
  // Bypasses MovePointerTo, so no travel limit alters the position and no cursor is drawn.
  static void PointAt(int16_t x, int16_t y) {
    PointerX = x;
    PointerY = y;
  }
};

// Region 0 is a miss; 1 to 10 are the board's rows.
struct HitCase {
  int16_t holes;
  bool solo;
  int16_t x, y;
  int16_t region;
};

void PrintTo(const HitCase& c, std::ostream* os) {
  *os << c.holes << " holes, " << (c.solo ? "Solo" : "Duel") << ", (" << c.x << "," << c.y << ") -> "
      << c.region;
}

class HitTestTable : public RegionsTest, public testing::WithParamInterface<HitCase> {};

TEST_P(HitTestTable, NamesTheRegionUnderThePointer) {
  const HitCase& c = GetParam();
  Setting(c.holes, c.solo);
  PointAt(c.x, c.y);
  EXPECT_EQ(HitTest(), c.region);
}

// Rows 1 and 10 end on y 63 and 288, which makes 25 pixels a row. Rows meet region 11 only in
// Solo, where the band runs from x 230 to 361 and so covers 340; in Duel it ends at 263. Region 20
// has gaps: x 300 belongs to it, x 200 does not.
INSTANTIATE_TEST_SUITE_P(
    Regions, HitTestTable,
    testing::Values(
        HitCase{4, false, 150, 63, 2},  // the line rows 1 and 2 share: the later wins
        HitCase{4, false, 150, 62, 1}, HitCase{4, false, 132, 40, 1},  // band starts at OX + 10
        HitCase{4, false, 131, 40, 0}, HitCase{4, false, 263, 40, 1},  // ends at OX + 141
        HitCase{4, false, 264, 40, 0}, HitCase{5, false, 266, 40, 1},  // five holes: OX + 144
        HitCase{5, false, 267, 40, 0}, HitCase{4, false, 150, 288, 10},
        HitCase{4, false, 150, 289, 0},  // below row 10
        HitCase{4, true, 340, 288, 11},  // Solo: region 11 wins over row 10 on y = 288
        HitCase{4, true, 340, 287, 10}, HitCase{4, false, 461, 313, 11}, HitCase{4, false, 462, 300, 0},
        HitCase{5, false, 464, 300, 11}, HitCase{4, false, 13, 48, 12}, HitCase{4, false, 102, 122, 12},
        HitCase{4, false, 5, 150, 0},  // the bevel of O K
        HitCase{4, false, 8, 141, 13}, HitCase{4, false, 110, 209, 13}, HitCase{4, false, 580, 165, 14},
        HitCase{4, false, 59, 229, 15}, HitCase{4, false, 580, 110, 16}, HitCase{4, false, 59, 256, 17},
        HitCase{4, false, 59, 310, 18}, HitCase{4, false, 580, 136, 19}, HitCase{4, false, 59, 283, 21},
        HitCase{4, false, 96, 340, 20},  // between "4" and "5"
        HitCase{4, false, 71, 332, 20}, HitCase{4, false, 70, 340, 0}, HitCase{4, false, 633, 345, 20},
        HitCase{4, false, 633, 346, 0}, HitCase{4, false, 300, 340, 20}, HitCase{4, false, 200, 340, 0},
        HitCase{4, false, 580, 90, 0}));

TEST_F(RegionsTest, AHitBeepsAndAMissIsSilent) {
  Setting(4, false);
  // Drops whatever sounded earlier, so that an empty log proves the miss was silent.
  headless::ClearToneLog();
  PointAt(300, 5);
  EXPECT_EQ(HitTest(), RegionNone);
  EXPECT_TRUE(SoundedTones().empty());
  PointAt(580, 165);
  int64_t before = headless::VirtualNowMs();
  EXPECT_EQ(HitTest(), RegionExit);
  auto tones = SoundedTones();
  ASSERT_EQ(tones.size(), 1u);
  EXPECT_EQ(tones[0].freq_hz, 660);
  EXPECT_EQ(tones[0].length_ms, 10);
  // HitTest returns only after the beep has run its 10 ms on the virtual clock.
  EXPECT_EQ(headless::VirtualNowMs() - before, 10);
}

TEST_F(RegionsTest, PaletteEntriesRunRowByRowFromTheTopLeft) {
  // Columns change between x 42 and 43 and rows between y 73 and 74. Point (60, 98) is in the
  // second row and second column, hence 3 + 2 = 5.
  struct {
    int16_t x, y;
    uint8_t entry;
  } cases[] = {{13, 48, 1}, {42, 73, 1},  {43, 73, 2},  {102, 49, 3}, {13, 74, 4},
               {60, 98, 5}, {13, 122, 7}, {88, 115, 9}, {102, 122, 9}};
  for (auto c : cases) {
    PointAt(c.x, c.y);
    EXPECT_EQ(PaletteEntryUnderPointer(), c.entry) << c.x << "," << c.y;
  }
}

TEST_F(RegionsTest, BoardHolesAndHiddenCodeHoles) {
  Setting(4, false);
  struct {
    // Hole 2 starts at 168 and hole 4 at 234, two spacings of 33 later. The first and last holes
    // also take the margins, out to 132 and 263.
    int16_t x;
    uint8_t hole;
  } board4[] = {{132, 1}, {167, 1}, {168, 2}, {233, 3}, {234, 4}, {263, 4}};
  for (auto c : board4) {
    PointAt(c.x, 50);
    EXPECT_EQ(BoardHoleUnderPointer(), c.hole) << c.x;
  }
  // With four holes, hole 2 starts at 361, so by spacing alone a fifth would start at 361 + 3 * 33
  // = 460. The region reaches 461, so the result has to be held at the hole count.
  struct {
    int16_t holes, x, hole;
  } code_row[] = {{4, 330, 1}, {4, 360, 1}, {4, 361, 2}, {4, 427, 4}, {4, 460, 4}, {4, 461, 4},
                  {5, 330, 1}, {5, 356, 1}, {5, 357, 2}, {5, 444, 5}, {5, 464, 5}};
  for (auto c : code_row) {
    Setting(c.holes, false);
    PointAt(c.x, 300);
    EXPECT_EQ(HoleUnderPointer(), c.hole) << c.holes << " holes, x " << c.x;
  }
  Setting(5, true);
  PointAt(220 + 6 + 29 * 4, 50);
  EXPECT_EQ(BoardHoleUnderPointer(), 5);
  PointAt(220 + 144, 50);
  EXPECT_EQ(BoardHoleUnderPointer(), 5);
}

}  // namespace
