// The corners of whole games: the tenth row, what the computer's guesses
// have to agree with, and composing a row (copies, No Pegs, empty holes,
// Random).
#include <gtest/gtest.h>

#include <vector>

#include "game/state.h"
#include "tests/support/played_game.h"

namespace {

using namespace played;

constexpr int kEnded = headless::kExitScriptEnded;

// Standard scoring, to check the computer's guesses against.
int ScoreOf(const Pegs& guess, const Pegs& code) {
  int black = 0, common = 0;  // common: right colours wherever they stand
  for (std::size_t i = 0; i < guess.size(); ++i) black += guess[i] == code[i];
  for (int colour = 1; colour <= 8; ++colour) {
    int in_guess = 0, in_code = 0;
    for (std::size_t i = 0; i < guess.size(); ++i)
      in_guess += guess[i] == colour, in_code += code[i] == colour;
    common += std::min(in_guess, in_code);
  }
  return 10 * black + (common - black);
}

// With 5 holes and 8 colours, seed 39467 and the hidden code 1 1 2 2 3, the
// computer needs all ten rows: it finds the code with its tenth guess.
constexpr uint32_t kTenthRowSeed = 39467;
const Pegs kTenthRowCode{1, 1, 2, 2, 3};

class ComputerWinsInRowTen : public testing::Test {
 protected:
  void SetUp() override {
    p_.Setup({kBar5, kBar8}).Start().HideCode(kTenthRowCode);
    for (int row = 1; row <= 10; ++row) p_.NoPegRow(row);
  }
  Player p_;
};

TEST_F(ComputerWinsInRowTen, TheTenthGuessWinsAndAsks) {
  ASSERT_EQ(Play(p_, kTenthRowSeed), kEnded);
  EXPECT_EQ(MessageBoxShown(), kComputerWonBox);
  EXPECT_TRUE(MessageLine(212, "PC has won in 10"));
  EXPECT_EQ(RowSeen(320, 10, 5), kTenthRowCode);
  EXPECT_EQ(ScoreSeen(320, 10), 50);
  EXPECT_EQ(TalliesShown(), "Games Won / YOU   PC / 0 1");
}

TEST_F(ComputerWinsInRowTen, NoEndsWithComputerWonAloneAndNoOutOfRowsMessage) {
  p_.Click({600, 282});
  ASSERT_EQ(Play(p_, kTenthRowSeed), kEnded);
  EXPECT_EQ(MessageBoxShown(), kClickToClearBox);
  p_.Click({300, 200});
  ASSERT_EQ(Play(p_, kTenthRowSeed), kEnded);
  EXPECT_EQ(MessageBoxShown(), kNoBox);
  EXPECT_EQ(Cue4Count(), 2) << "the wait notice and MessageComputerWon; no MessageOutOfRows or "
                               "MessageOutOfRowsAfterComputer followed";
  EXPECT_EQ(GameStarted, 0) << "back between games";
  EXPECT_EQ(TalliesShown(), "Games Won / YOU   PC / 0 1");
}

TEST_F(ComputerWinsInRowTen, YesRunsStraightIntoOutOfRowsAfterComputer) {
  p_.Click({560, 282});
  ASSERT_EQ(Play(p_, kTenthRowSeed), kEnded);
  EXPECT_EQ(MessageBoxShown(), kOutOfRowsAfterComputerBox) << "no row is left to play";
  EXPECT_TRUE(MessageLine(202, "No more turns"));
  EXPECT_EQ(RowSeen(122, 11, 5), PegsOf(ComputerCode, 5)) << "revealed";
  EXPECT_EQ(TalliesShown(), "Games Won / YOU   PC / 0 1");
}

// Every guess after the first agrees with the scores of all earlier ones, and
// none comes twice; the squares show each guess's score against the code.
// The guesses and squares are read off the computer's board when it has won.
struct ComputerGame {
  uint32_t seed;
  int holes, colours;
  Pegs code;
};
void PrintTo(const ComputerGame& g, std::ostream* os) {
  *os << "seed " << g.seed << ", " << g.holes << " holes, " << g.colours << " colours";
}
class ComputerGuesses : public testing::TestWithParam<ComputerGame> {};

TEST_P(ComputerGuesses, AgreeWithEveryEarlierScoreAndNeverRepeat) {
  const ComputerGame& g = GetParam();
  Player p;
  if (g.holes != 4 || g.colours != 6) p.Setup({g.holes == 5 ? kBar5 : kBar4, g.colours == 8 ? kBar8 : kBar7});
  p.Start().HideCode(g.code);
  int rows = 0;
  while (rows < 10) {
    p.NoPegRow(++rows);
    ASSERT_EQ(Play(p, g.seed), kEnded);
    if (MessageBoxShown() == kComputerWonBox) break;
  }
  ASSERT_EQ(MessageBoxShown(), kComputerWonBox) << "the computer found the code";
  std::vector<Pegs> guesses;
  for (int row = 1; row <= rows; ++row) {
    SCOPED_TRACE(row);
    Pegs guess = RowSeen(320, row, g.holes);
    int score = ScoreSeen(320, row);
    EXPECT_EQ(score, ScoreOf(guess, g.code));
    for (const Pegs& earlier : guesses) {
      EXPECT_NE(guess, earlier);
      int earlier_row = static_cast<int>(&earlier - guesses.data()) + 1;
      EXPECT_EQ(ScoreOf(guess, earlier), ScoreOf(g.code, earlier)) << "against row " << earlier_row;
    }
    guesses.push_back(guess);
  }
  EXPECT_EQ(guesses.back(), g.code);
}

INSTANTIATE_TEST_SUITE_P(SeededGames, ComputerGuesses,
                         testing::Values(ComputerGame{1, 4, 6, {1, 2, 3, 4}},
                                         ComputerGame{2, 4, 6, {6, 6, 1, 1}},
                                         ComputerGame{3, 4, 7, {7, 5, 5, 2}},
                                         ComputerGame{kTenthRowSeed, 5, 8, kTenthRowCode}));

// Composing a row in Solo, where the code of seed 7 is neither guess below.
constexpr uint32_t kSeed = 7;

TEST(RowComposing, ClickingAnEarlierRowCopiesItAndALaterRowDoesNothing) {
  Player p;
  p.Setup({kSolo}).Start().Guess(1, {1, 2, 3, 4}).Guess(2, {5, 6, 5, 6});
  p.Click(PaletteEntry(6)).Click(p.Hole(5, 1));  // row 5, later than the current row 3
  ASSERT_EQ(Play(p, kSeed), kEnded);
  ASSERT_EQ(CurrentRow, 3);
  EXPECT_EQ(RowSeen(220, 3, 4), (Pegs{0, 0, 0, 0}));
  EXPECT_EQ(RowSeen(220, 5, 4), (Pegs{0, 0, 0, 0}));

  p.Click(p.Hole(1, 3));  // anywhere in row 1
  ASSERT_EQ(Play(p, kSeed), kEnded);
  EXPECT_EQ(RowSeen(220, 3, 4), (Pegs{1, 2, 3, 4}));

  p.Click(p.Hole(3, 2)).Ok();  // yellow is still chosen
  ASSERT_EQ(Play(p, kSeed), kEnded);
  EXPECT_EQ(CurrentRow, 4);
  EXPECT_EQ(RowSeen(220, 3, 4), (Pegs{1, 6, 3, 4}));
  EXPECT_EQ(PegsOf(GuessHistory[3], 4), (Pegs{1, 6, 3, 4}));
}

TEST(RowComposing, ARowOfNoPegsIsAcceptedAndScoresNothing) {
  Player p;
  p.Setup({kSolo}).Start().NoPegRow(1);
  ASSERT_EQ(Play(p, kSeed), kEnded);
  EXPECT_EQ(MessageBoxShown(), kNoBox);
  EXPECT_EQ(CurrentRow, 2);
  EXPECT_EQ(RowSeen(220, 1, 4), (Pegs{9, 9, 9, 9}));
  EXPECT_EQ(PegsOf(GuessHistory[1], 4), (Pegs{9, 9, 9, 9}));
  EXPECT_EQ(ScoreSeen(220, 1), 0);
}

// O K with a hole empty: MessageEmptyHole, and the pegs, the row marker and the chosen
// colour all stay, so the fourth hole can be filled at once.
TEST(RowComposing, OkWithAHoleEmptyIsEmptyHoleAndKeepsTheRow) {
  Player p;
  p.Setup({kSolo}).Start().Click(PaletteEntry(2));
  for (int hole = 1; hole <= 3; ++hole) p.Click(p.Hole(1, hole));
  p.Click(kOk);
  ASSERT_EQ(Play(p, kSeed), kEnded);
  EXPECT_EQ(MessageBoxShown(), kEmptyHoleBox);
  EXPECT_TRUE(TextShown(580, 202, "You must choose", gfx::SmallFont, 4, 14));
  EXPECT_EQ(LastTones(8), (std::vector<int>{440, 416, 392, 368, 344, 320, 296, 272})) << "cue 3";

  p.Click({400, 300});
  ASSERT_EQ(Play(p, kSeed), kEnded);
  EXPECT_EQ(MessageBoxShown(), kNoBox);
  EXPECT_EQ(RowSeen(220, 1, 4), (Pegs{2, 2, 2, 0}));
  auto frame = headless::Frame();
  int marker = 0, palette_mark = 0;
  for (int x = 225; x <= 371; ++x) marker += Seen(frame, x, 50 - 11) == 14;
  for (int x = 43; x <= 73; ++x) palette_mark += Seen(frame, x, 52) == 10 || Seen(frame, x, 78) == 10;
  EXPECT_GT(marker, 30) << "the dashed yellow marker around row 1";
  EXPECT_GT(palette_mark, 8) << "the dotted frame around entry 2";

  p.Click(p.Hole(1, 4)).Ok();
  ASSERT_EQ(Play(p, kSeed), kEnded);
  EXPECT_EQ(CurrentRow, 2);
  EXPECT_EQ(PegsOf(GuessHistory[1], 4), (Pegs{2, 2, 2, 2}));
}

TEST(RowComposing, RandomThenOkIsAcceptedAtOnceWithAClickPerPeg) {
  Player p;
  p.Setup({kSolo}).Start().Click(kRandom).Ok();
  ASSERT_EQ(Play(p, kSeed), kEnded);
  EXPECT_EQ(MessageBoxShown(), kNoBox);
  EXPECT_EQ(CurrentRow, 2);
  EXPECT_EQ(LastTones(6), Repeat(660, 1) + Repeat(620, 4) + Repeat(660, 1)) << "Random, four pegs, O K";
  auto tones = SoundedTones();
  for (std::size_t i = tones.size() - 6; i < tones.size(); ++i) EXPECT_EQ(tones[i].length_ms, 10);
  Pegs row = RowSeen(220, 1, 4);
  EXPECT_EQ(row, PegsOf(GuessHistory[1], 4));
  for (int peg : row) EXPECT_TRUE(peg >= 1 && peg <= 6) << peg;
}

// A colour chosen when a game is stopped or dropped is not chosen in the
// next game: its hidden-code palette shows no frame, and a click on a hole
// places nothing until a colour is chosen again.
TEST(RowComposing, ANewGameBeginsWithNoColourChosen) {
  struct Case {
    const char* what;
    std::vector<Point> ending;
  };
  const Case cases[] = {
      {"STOP Game, then the click that clears", {kStop, {300, 200}}},
      {"START Game during the turn drops the game", {kStart}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Player p;
    p.Start().HideCode({1, 2, 3, 4}).Click(PaletteEntry(3));
    for (Point at : c.ending) p.Click(at);
    p.Start().Click(p.HiddenHole(1));
    ASSERT_EQ(Play(p, kSeed), kEnded);
    EXPECT_EQ(PaletteChoice, 0);
    EXPECT_EQ(RowSeen(320, 11, 4), (Pegs{0, 0, 0, 0})) << "the click placed a colour nobody chose";
    EXPECT_EQ(HoleFilled[1], 0);

    p.Click(PaletteEntry(5)).Click(p.HiddenHole(1));
    ASSERT_EQ(Play(p, kSeed), kEnded);
    EXPECT_EQ(RowSeen(320, 11, 4), (Pegs{5, 0, 0, 0})) << "a colour chosen now is placed";
  }
}

// Input that arrives while the game is busy (the pegs of a Random row are
// placed one by one with their clicks): a mouse click then is lost, because
// every wait for a click starts by clearing the click flag; a key stays in
// the keyboard buffer and is read by the next wait.
TEST(BusyGame, AClickDuringTheRandomRowIsLostAKeyIsKept) {
  // Every line of the tail released at the program's next look at the input,
  // which comes while the pegs are still being placed.
  auto during_the_pegs = [](const std::string& tail) {
    std::string released, line;
    for (char c : tail) {
      line += c;
      if (c == '\n') released += "wait 1\n" + line, line.clear();
    }
    return released;
  };
  for (bool keyboard : {false, true}) {
    SCOPED_TRACE(keyboard ? "keyboard" : "mouse");
    Player p(keyboard);
    p.Setup({kSolo}).Start().Click(kRandom);
    std::string before = p.script();
    p.Ok();
    std::string ok = p.script().substr(before.size());
    ASSERT_EQ(
        headless::RunScript(PastTheWelcome(keyboard) + before + during_the_pegs(ok), Seeded(kSeed, keyboard)),
        kEnded);
    EXPECT_EQ(CurrentRow, keyboard ? 2 : 1) << "the row is handed in only with the keyboard";
    Pegs row = RowSeen(220, 1, 4);
    EXPECT_EQ(row, PegsOf(keyboard ? GuessHistory[1] : PlayerGuess, 4)) << "the Random row stands whole";
    for (int peg : row) EXPECT_TRUE(peg >= 1 && peg <= 6) << peg;
  }
}

}  // namespace
