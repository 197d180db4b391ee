// The coach on recorded runs: each row's counts against every code scored
// with the game's own scoring, the expert's figures from the same place,
// and the summary.
#include "game/coach.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/coach_chart.h"
#include "game/coach_report.h"
#include "game/scoring.h"
#include "platform/backends/headless/headless.h"
#include "platform/backends/headless/png.h"
#include "platform/graphics/fonts.h"
#include "platform/recording/script.h"
#include "platform/run/program.h"
#include "tests/support/every_code.h"

namespace {

// Plays a recorded script through the whole program and reviews each game it watched. The commands
// have to be loaded and the watching started before RunProgram; the games are then read from the
// global PlayedGames.
std::vector<GameReview> CoachRecording(const std::string& name) {
  std::ifstream in(std::string(CF_SOURCE_DIR) + "/tests/" + name);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<headless::Command> commands;
  std::vector<std::string> options;
  headless::ScriptError error;
  // An ASSERT would not compile in a function that returns a value, so a parse error is reported
  // here and the run goes on; callers check the number of games first.
  EXPECT_TRUE(headless::ParseScript(text.str(), commands, error, &options)) << error.message;
  plat::RunSettings settings;
  for (std::size_t i = 0; i < options.size(); ++i) headless::ApplyOption(options, i, settings);
  headless::LoadCommands(commands);
  StartWatchingGames();
  plat::RunProgram(settings);
  StopWatchingGames();
  std::vector<GameReview> reviews;
  for (const PlayedGame& g : PlayedGames) reviews.push_back(ReviewGame(g));
  return reviews;
}

// Codes are indexed from 1, and only the holes in use are copied, so whatever the other slots hold
// cannot affect a comparison.
std::vector<int> Pegs(const Code& c, int holes) {
  std::vector<int> pegs;
  for (int h = 1; h <= holes; ++h) pegs.push_back(c[h]);
  return pegs;
}

// Every row checked against a brute-force count over every code.
void CheckRowsByCounting(const GameReview& g, const Code& hidden) {
  // ScoreGuess takes no hole count, so the global has to match the reviewed game before anything
  // is scored.
  HoleCount = static_cast<int16_t>(g.space.holes);
  std::vector<Code> possible = EveryCode(g.space.holes, g.space.colors);
  for (std::size_t k = 0; k < g.rows.size(); ++k) {
    SCOPED_TRACE("row " + std::to_string(k + 1));
    const RowReview& r = g.rows[k];
    const int16_t score = ScoreGuess(r.guess, hidden);
    EXPECT_EQ(r.black * 10 + r.white, score);
    EXPECT_EQ(r.before, static_cast<int>(possible.size()));
    bool fits = false;
    for (const Code& c : possible) fits = fits || Pegs(c, g.space.holes) == Pegs(r.guess, g.space.holes);
    EXPECT_EQ(r.fits, fits);
    // The expert's guess split by score, counted.
    const Code expert = CodeFromIndex(g.space, r.expert_guess);
    // Indexed by score, blacks * 10 + whites. Five blacks give the highest, 50, so 56 entries are
    // enough.
    int parts[56] = {};
    for (const Code& c : possible) ++parts[ScoreGuess(expert, c)];
    // A part of n codes is hit with chance n / N and then leaves n codes, so the mean left is the
    // sum of n * n over N. Four codes split 3 and 1 give (9 + 1) / 4 = 2.5, with a worst case of
    // 3.
    double squares = 0;
    int worst = 0;
    for (int n : parts) {
      squares += static_cast<double>(n) * n;
      worst = std::max(worst, n);
    }
    EXPECT_EQ(r.expert_worst, worst);
    EXPECT_NEAR(r.expert_mean, squares / static_cast<double>(possible.size()), 1e-9);
    // The codes are narrowed only now, since the expert's figures above belong to the position
    // before this row. The hidden code gives the same score and stays in, so r.after is not zero
    // in the division below.
    std::vector<Code> left;
    for (const Code& c : possible)
      if (ScoreGuess(r.guess, c) == score) left.push_back(c);
    possible = left;
    EXPECT_EQ(r.after, static_cast<int>(possible.size()));
    EXPECT_NEAR(r.bits, std::log2(static_cast<double>(r.before) / r.after), 1e-9);
  }
}

TEST(Coach, ReviewsASoloRunWithAStoppedGameAndAnAbandonedOne) {
  const std::vector<GameReview> games = CoachRecording("coach/solo_5x8_stopped.replay");
  ASSERT_EQ(games.size(), 2u);
  const GameReview& stopped = games[0];
  EXPECT_FALSE(stopped.duel);
  EXPECT_EQ(stopped.space.holes, 5);
  EXPECT_EQ(stopped.space.colors, 8);
  ASSERT_TRUE(stopped.code_shown) << "Stop shows the code";
  const Code hidden = CodeFromIndex(stopped.space, stopped.code);
  EXPECT_EQ(Pegs(hidden, 5), (std::vector<int>{6, 4, 1, 6, 6}));
  ASSERT_EQ(stopped.rows.size(), 4u);
  EXPECT_EQ(Pegs(stopped.rows[0].guess, 5), (std::vector<int>{1, 1, 2, 2, 3}));
  EXPECT_EQ(stopped.rows[0].after, 7105);
  CheckRowsByCounting(stopped, hidden);
  EXPECT_EQ(stopped.found_in, ExpertRowsToFind(stopped.space, stopped.code));
  EXPECT_EQ(stopped.expert_left.size(), static_cast<std::size_t>(stopped.found_in));
  EXPECT_EQ(stopped.best_row, 2);
  EXPECT_EQ(stopped.weakest_row, 1);

  // Ended with START Game: the code stays hidden; the row with a No Peg
  // still narrows the codes by its colours.
  const GameReview& abandoned = games[1];
  EXPECT_FALSE(abandoned.code_shown);
  EXPECT_EQ(abandoned.found_in, 0);
  ASSERT_EQ(abandoned.rows.size(), 1u);
  EXPECT_EQ(abandoned.rows[0].guess[5], NoPeg);
  const std::string json = CoachJson(games);
  EXPECT_NE(json.find("\"code\":null,\"found_in\":null"), std::string::npos) << json;
  EXPECT_NE(json.find("\"guess\":[5,6,7,8,0]"), std::string::npos) << json;
  // The colours by the names the board shows them by, beside the numbers.
  EXPECT_NE(json.find("\"guess_colours\":[\"black\",\"yellow\",\"light red\",\"light green\",\"no peg\"]"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"code_colours\":[\"yellow\",\"green\",\"red\",\"yellow\",\"yellow\"],"
                      "\"codes_at_start\":32768"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("{\"mode\":\"solo\",\"holes\":5,\"colors\":8,\"code\":[6,4,1,6,6],\"found_in\":"),
            std::string::npos);
}

TEST(Coach, ReviewsTheDuelRowsOfThePlayerOnly) {
  const std::vector<GameReview> games = CoachRecording("replays/duel_win_mouse.replay");
  ASSERT_EQ(games.size(), 1u);
  const GameReview& g = games[0];
  EXPECT_TRUE(g.duel);
  ASSERT_TRUE(g.code_shown);
  ASSERT_EQ(g.rows.size(), 2u);
  EXPECT_EQ(g.rows[0].before, 1296);
  EXPECT_EQ(g.rows[0].after, 32);
  EXPECT_EQ(g.rows[1].after, 1) << "the winning row leaves the code alone";
  CheckRowsByCounting(g, CodeFromIndex(g.space, g.code));
  const std::string text = CoachText(games);
  // Colours by name, as the board shows them (2 6 2 5: white, yellow, white, black).
  EXPECT_NE(text.find("Game 1: Duel, 4 holes, 6 colours\nThe code: white, yellow, white, black\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("       you played:    white, white, black, black\n"), std::string::npos) << text;
  // The best strategy on average takes 4 rows to this code (ExpertRowsToFind).
  EXPECT_NE(text.find("Rows used: 2. The expert would have found this code in 4 rows."), std::string::npos)
      << text;
  // The second row found the code: only the first is judged.
  EXPECT_EQ(g.weakest_row, 1);
  EXPECT_EQ(g.best_row, 1);
  EXPECT_EQ(text.find("Weakest row 2"), std::string::npos) << text;
}

TEST(Coach, ReviewsAFriendsChallengeLikeAnyOtherGame) {
  // Recorded with --challenge: 4 holes, 7 colours, a friend's code found in row 3.
  const std::vector<GameReview> games = CoachRecording("coach/challenge_4x7_won.replay");
  ASSERT_EQ(games.size(), 1u);
  const GameReview& g = games[0];
  EXPECT_FALSE(g.duel);
  EXPECT_EQ(g.space.colors, 7);
  ASSERT_TRUE(g.code_shown);
  EXPECT_EQ(Pegs(CodeFromIndex(g.space, g.code), 4), (std::vector<int>{7, 6, 5, 4}));
  ASSERT_EQ(g.rows.size(), 3u);
  CheckRowsByCounting(g, CodeFromIndex(g.space, g.code));
}

// A panel a game, white where nothing is drawn; compressed small enough to
// send (it was 922,218 bytes for two games when stored).
TEST(Coach, TheChartHasAPanelAGameAndIsSmall) {
  const std::vector<GameReview> games = CoachRecording("coach/solo_5x8_stopped.replay");
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  DrawCoachChart(games, fonts::Glyph8x8, pixels, width, height);
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 600);
  EXPECT_EQ(pixels[0], 0xffffffu);
  if (!png::Deflates()) GTEST_SKIP() << "built without zlib";
  EXPECT_LT(png::Encode(pixels.data(), width, height).size(), 40'000u);
}

// The page hands a finished game to its worker as one line.
TEST(Coach, PlayedGameLineRoundTripsAndBadLinesAreRefused) {
  PlayedGame game;
  game.duel = true;
  game.holes = 5;
  game.colors = 8;
  game.code_shown = true;
  game.code = Code{8, 1, 7, 2, 6};
  game.rows = {{Code{1, 1, 2, 2, 3}, 1}, {Code{5, 6, 7, 8, NoPeg}, 12}};
  const std::string line = PlayedGameText(game);
  EXPECT_EQ(line, "5 8 1 1 8 1 7 2 6 1 1 2 2 3 1 5 6 7 8 9 12");
  PlayedGame back;
  ASSERT_TRUE(ParsePlayedGame(line, back));
  EXPECT_EQ(PlayedGameText(back), line);
  for (const char* bad :
       {"", "4 6 0", "3 6 0 0 0 0 0", "4 9 0 0 0 0 0 0", "4 6 0 1 7 1 1 1",  // code colour 7 of 6
        "4 6 0 0 0 0 0 0 1 1 1", "4 6 0 0 0 0 0 0 1 1 1 1 41", "4 6 0 0 0 0 0 0 1 1 1 x 0",
        "4 6 0 0 0 0 0 0 1 1 1 0 0"})
    EXPECT_FALSE(ParsePlayedGame(bad, back)) << bad;
}

}  // namespace
