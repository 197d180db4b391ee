// The expert opponent in Duel: its rows on the computer's board are the
// strong code-breaker's, and the game around them plays as ever.
#include <gtest/gtest.h>

#include <vector>

#include "game/solver.h"
#include "game/state.h"
#include "tests/support/played_game.h"

namespace {

using namespace played;

constexpr int kEnded = headless::kExitScriptEnded;

// Runs the player's script with the expert switched on, and hands back the script's exit code so
// callers can tell a run that reached its end. The welcome and closing steps are built for the
// same input, mouse or keyboard, as the player's own.
int PlayExpert(const Player& p, uint32_t seed) {
  plat::RunSettings settings = Seeded(seed, p.keyboard());
  settings.expert_opponent = true;
  return headless::RunScript(PastTheWelcome(p.keyboard()) + p.script() + PastTheClosingScreen(p.keyboard()),
                             settings);
}

struct ExpertGame {
  const char* name;
  int holes, colours;
  Pegs code;
  bool keyboard;
};

const ExpertGame kGames[] = {
    {"4x6 by mouse", 4, 6, {3, 1, 4, 1}, false},
    {"5x8 by mouse", 5, 8, {8, 1, 7, 2, 6}, false},
    {"5x7 by keyboard", 5, 7, {7, 7, 6, 1, 2}, true},
};

TEST(ExpertOpponent, GuessesAsTheSolverAndWinsWithComputerWon) {
  for (const ExpertGame& g : kGames) {
    SCOPED_TRACE(g.name);
    const CodeSpace space{g.holes, g.colours};
    Code hidden{};
    // Code counts holes from 1 and Pegs from 0, so {3, 1, 4, 1} puts 3 in hidden[1] and the last 1
    // in hidden[4].
    for (int h = 1; h <= g.holes; ++h)
      hidden[h] = static_cast<PegValue>(g.code[static_cast<std::size_t>(h - 1)]);
    // The expert's rows against this code, from the solver alone.
    std::vector<ScoredRow> rows;
    std::vector<int> possible;
    const int secret = IndexFromCode(space, hidden);
    // Each pass lists the codes that agree with the rows so far, takes the expert's guess from
    // them and scores it against the secret. A score is ten per black peg plus one per white, so
    // four holes end at 40 and five at 50. The first pass has no rows.
    do {
      ListPossibleCodes(space, rows.data(), static_cast<int>(rows.size()), possible);
      const int guess = ExpertGuess(space, rows.data(), static_cast<int>(rows.size()), possible);
      rows.push_back({guess, ScoreCodes(space, guess, secret)});
    } while (rows.back().score != 10 * g.holes);
    ASSERT_LE(rows.size(), 8u);
    ASSERT_EQ(static_cast<int>(rows.size()), ExpertRowsToFind(space, secret));

    Player p(g.keyboard);
    const Point holes = g.holes == 4 ? kBar4 : kBar5;
    const Point colours = g.colours == 6 ? kBar6 : g.colours == 7 ? kBar7 : kBar8;
    p.Setup({holes, colours}).Start().HideCode(g.code);
    // The player answers with one No Peg row for each row the expert needs, so the computer finds
    // its code first.
    for (int row = 1; row <= static_cast<int>(rows.size()); ++row) p.NoPegRow(row);
    ASSERT_EQ(PlayExpert(p, 5), kEnded);
    EXPECT_EQ(MessageBoxShown(), kComputerWonBox);
    for (std::size_t r = 0; r < rows.size(); ++r)
      EXPECT_EQ(RowSeen(320, static_cast<int>(r + 1), g.holes),
                PegsOf(CodeFromIndex(space, rows[r].guess), g.holes))
          << "row " << r + 1;
    EXPECT_EQ(Cue4Count(), 2) << "the wait notice after the first row, then MessageComputerWon, as ever";
  }
}

// Without the option the computer's first guess is the random one a seed draws.
TEST(ExpertOpponent, OffUnlessAsked) {
  EXPECT_FALSE(plat::RunSettings{}.expert_opponent);
  Player p;
  p.Start().HideCode({1, 2, 3, 4}).NoPegRow(1);
  ASSERT_EQ(Play(p, 7), kEnded);
  // Kept as a copy, since the next run overwrites ComputerGuess.
  const Code standard = ComputerGuess;
  ASSERT_EQ(PlayExpert(p, 7), kEnded);
  const CodeSpace space{4, 6};
  EXPECT_EQ(IndexFromCode(space, ComputerGuess), BookGuess(space, nullptr, 0));
  // This rests on the seed: a random draw could also hit the expert's opening.
  EXPECT_NE(IndexFromCode(space, standard), IndexFromCode(space, ComputerGuess))
      << "seed 7 draws another first guess";
}

}  // namespace
