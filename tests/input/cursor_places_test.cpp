#include "input/cursor_places.h"

#include "input/regions.h"
#include "input/screen_places.h"
#include "tests/support/game_fixture.h"
#include "tests/support/tones.h"

namespace {

// Keyboard mode (no mouse), a Duel with 4 holes and 6 colours at row 2:
// row 1 holds red white blue green, row 2 black in hole 1 so far.
class CursorPlacesTest : public GameFixture {
 protected:
  void SetUp() override {
    StartGame({"k"}, false);
    HoleCount = 4;
    HoleSpacing = 33;
    ColorCount = 6;
    RaisedSolo = 1;
    RaisedDuel = 0;
    Raised4 = 0;
    PlayerBoardOrigin = BoardOrigin{122, 33};
    GameOver = 0;
    CurrentRow = 2;
    GuessHistory[1] = Code{{1, 2, 3, 4, HoleUnused}};
    for (int h = 1; h <= 5; ++h) HoleFilled[h] = 0;
    HoleFilled[1] = 1;
    PlayerGuess[1] = 5;
  }
  static std::string At(int16_t x, int16_t y) {
    PointerX = x;
    PointerY = y;
    return CursorPlaceText();
  }
};

TEST_F(CursorPlacesTest, NamesWhatIsUnderTheCursor) {
  struct {
    int16_t x, y;
    const char* told;
  } cases[] = {
      {59, 175, "button O K"}, {580, 165, "button EXIT to DOS"}, {59, 283, "button Help"},
      {28, 65, "palette 1"},   {13, 122, "palette 9"},  // entry 7: No Peg after 6 colours
      {88, 115, "none"},                                // entry 9: nothing there
      {150, 50, "row 1 1 1"},  {234, 50, "row 1 4 4"},  // earlier rows as guessed
      {150, 75, "row 2 1 5"},  {180, 75, "row 2 2 0"},  // the row under way
      {150, 100, "row 3 1 0"}, {96, 340, "setup holes 4 1"},     {300, 340, "setup colours 7 0"},
      {300, 5, "none"},
  };
  for (auto c : cases) EXPECT_EQ(At(c.x, c.y), c.told) << c.x << "," << c.y;
}

TEST_F(CursorPlacesTest, RowsAreNothingBetweenGamesAndTheHiddenCodeShowsWhatIsPlaced) {
  GameOver = 1;  // between games, or the next game's hidden code being entered
  EXPECT_EQ(At(150, 50), "none");
  PlayerCode = Code{{6, 3, 6, 6, HoleUnused}};
  EXPECT_EQ(At(366, 300), "hidden 2 0");  // left from the last game, not placed yet
  HoleFilled[2] = 1;
  EXPECT_EQ(At(366, 300), "hidden 2 3");
  GameOver = 0;  // in play: the whole code
  EXPECT_EQ(At(340, 300), "hidden 1 6");
  RaisedSolo = 0, RaisedDuel = 1;  // Solo: the computer's code lies there, hidden
  EXPECT_EQ(At(340, 300), "none");
}

TEST_F(CursorPlacesTest, TheYesNoStripTellsWhichAnswerEnterGives) {
  SetPointerYRange(kYesNoStrip.y1, kYesNoStrip.y2);
  EXPECT_EQ(At(580, 282), "yesno yes");
  EXPECT_EQ(At(595, 282), "yesno no");
  SetPointerYRange(0, 349);
  EXPECT_EQ(At(580, 282), "none");
}

TEST_F(CursorPlacesTest, ReadingTheRegionMakesNoSound) {
  headless::ClearToneLog();
  PointerX = 59, PointerY = 175;
  EXPECT_EQ(RegionUnderPointer(), RegionOK);
  EXPECT_TRUE(SoundedTones().empty());
}

}  // namespace
