// A friend's challenge: the token that carries it, refused when cut,
// changed or made up, and the game it starts, whose hidden code is the
// friend's while everything else is the game as ever.
#include "flow/challenge_game.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "game/state.h"
#include "platform/recording/challenge.h"
#include "tests/support/played_game.h"

namespace {

challenge::Challenge Of(int16_t holes, int16_t colours, std::array<int16_t, 5> code) {
  challenge::Challenge c;
  c.holes = holes;
  c.colours = colours;
  c.code = code;
  return c;
}

TEST(ChallengeToken, EverySizeAndCodeComesBackFromItsToken) {
  for (int16_t holes : {int16_t{4}, int16_t{5}})
    for (int16_t colours : {int16_t{6}, int16_t{7}, int16_t{8}}) {
      std::array<int16_t, 5> lowest{1, 1, 1, 1, 0}, highest{colours, colours, colours, colours, 0},
          mixed{colours, 1, 2, colours, 0};
      for (auto* code : {&lowest, &highest, &mixed}) {
        if (holes == 5) (*code)[4] = colours == 6 ? 3 : colours;
        for (int salt : {0, 77, 255}) {
          challenge::Challenge c = Of(holes, colours, *code);
          std::string token = challenge::MakeToken(c, static_cast<uint8_t>(salt));
          ASSERT_EQ(token.size(), 18u);
          std::string why;
          auto back = challenge::ReadToken(token, &why);
          ASSERT_TRUE(back) << token << ": " << why;
          EXPECT_EQ(back->holes, holes);
          EXPECT_EQ(back->colours, colours);
          EXPECT_EQ(back->code, c.code) << token;
          // Typed by hand in small letters, it is the same challenge.
          std::string small = token;
          for (char& ch : small) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
          EXPECT_TRUE(challenge::ReadToken(small, nullptr)) << small;
        }
      }
    }
}

TEST(ChallengeToken, NoTokenIsMadeForACodeThatIsNotWhole) {
  EXPECT_EQ(challenge::MakeToken(Of(4, 6, {1, 2, 3, 7, 0}), 1), "");  // a seventh colour of six
  EXPECT_EQ(challenge::MakeToken(Of(4, 6, {1, 2, 3, 4, 5}), 1), "");  // a fifth peg with four holes
  EXPECT_EQ(challenge::MakeToken(Of(5, 8, {1, 2, 3, 4, 0}), 1), "");  // an empty fifth hole
  EXPECT_EQ(challenge::MakeToken(Of(3, 6, {1, 2, 3, 0, 0}), 1), "");
  EXPECT_EQ(challenge::MakeToken(Of(4, 9, {1, 2, 3, 4, 0}), 1), "");
}

TEST(ChallengeToken, WhatIsCutChangedOrMadeUpIsRefusedWithAReason) {
  const std::string good = challenge::MakeToken(Of(5, 8, {8, 1, 7, 2, 6}), 42);
  const std::string huge(1 << 20, 'A');
  const struct {
    std::string token;
    const char* why;
  } cases[] = {
      {"", "empty"},
      {good.substr(0, 17), "not 18"},
      {good + "0", "not 18"},
      {huge, "not 18"},
      {good.substr(0, 17) + "U", "a letter"},
      {good.substr(0, 17) + "-", "a letter"},
      {"000000000000000000", "does not check out"},
      {"ZZZZZZZZZZZZZZZZZZ", "does not check out"},
      // A token of another size's length is cut, whatever it says.
      {challenge::MakeToken(Of(4, 6, {1, 2, 3, 4, 0}), 9).substr(1), "not 18"},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(challenge::ReadToken(c.token, &why)) << c.token.substr(0, 40);
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
  // Every token one letter away from a real one is refused.
  const std::string letters = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
  int taken = 0;
  for (const std::string& real : {good, challenge::MakeToken(Of(4, 6, {1, 1, 1, 1, 0}), 0),
                                  challenge::MakeToken(Of(4, 7, {7, 6, 5, 4, 0}), 200)})
    for (std::size_t at = 0; at < real.size(); ++at)
      for (char other : letters) {
        if (other == real[at]) continue;
        std::string changed = real;
        changed[at] = other;
        taken += challenge::ReadToken(changed, nullptr).has_value();
      }
  EXPECT_EQ(taken, 0);
}

TEST(ChallengeToken, TheCodeIsNotReadOffTheLink) {
  // Two codes a peg apart, and one code under two salts, share few letters.
  auto shared = [](const std::string& a, const std::string& b) {
    int same = 0;
    for (std::size_t i = 0; i < a.size(); ++i) same += a[i] == b[i];
    return same;
  };
  std::string a = challenge::MakeToken(Of(4, 6, {1, 1, 1, 1, 0}), 5);
  EXPECT_LE(shared(a, challenge::MakeToken(Of(4, 6, {1, 1, 1, 2, 0}), 5)), 6);
  EXPECT_LE(shared(a, challenge::MakeToken(Of(4, 6, {1, 1, 1, 1, 0}), 6)), 4);
}

plat::RunSettings Challenged(uint32_t seed, const challenge::Challenge& c) {
  plat::RunSettings settings = Seeded(seed);
  settings.challenge = challenge::MakeToken(c, 17);
  return settings;
}

int PlayChallenged(const played::Player& p, const plat::RunSettings& settings) {
  return headless::RunScript(PastTheWelcome(false) + p.script() + PastTheClosingScreen(false), settings);
}

TEST(ChallengeGame, TheRunBeginsWithTheChallengesSettingsAndHidesItsCode) {
  const challenge::Challenge c = Of(5, 8, {8, 1, 7, 2, 6});
  played::Player p;
  p.StartsWith(5, 8, true).Start();
  PlayChallenged(p, Challenged(7, c));
  EXPECT_EQ(HoleCount, 5);
  EXPECT_EQ(ColorCount, 8);
  EXPECT_EQ(RaisedSolo, 0);  // Solo chosen
  EXPECT_EQ(played::PegsOf(ComputerCode, 5), (played::Pegs{8, 1, 7, 2, 6}));
  // The challenge is found in one row; the next game hides a code of its own.
  p.Guess(1, {8, 1, 7, 2, 6}).Click({300, 200}).Start();
  PlayChallenged(p, Challenged(7, c));
  EXPECT_EQ(ChallengeWaiting, 0);
  EXPECT_NE(played::PegsOf(ComputerCode, 5), (played::Pegs{8, 1, 7, 2, 6}));
}

TEST(ChallengeGame, AGameWithOtherSettingsLeavesTheChallengeWaiting) {
  const challenge::Challenge c = Of(5, 8, {8, 1, 7, 2, 6});
  played::Player p;
  p.StartsWith(5, 8, true).Setup({played::kBar4}).Start();
  PlayChallenged(p, Challenged(7, c));
  EXPECT_EQ(ChallengeWaiting, 1);
  Code four_holes = ComputerCode;
  // The same run without a challenge draws the same four pegs.
  played::Player plain;
  plain.Setup({played::kBar8, played::kSolo, played::kBar4}).Start();
  played::Play(plain, 7);
  EXPECT_EQ(played::PegsOf(four_holes, 4), played::PegsOf(ComputerCode, 4));
  // Back to five holes after STOP Game: the challenge's game.
  p.Click(played::kStop).Click({300, 200}).Setup({played::kBar5}).Start();
  PlayChallenged(p, Challenged(7, c));
  EXPECT_EQ(played::PegsOf(ComputerCode, 5), (played::Pegs{8, 1, 7, 2, 6}));
}

TEST(ChallengeGame, ARunnerScriptNamesItsChallengeOnItsOptionsLine) {
  const std::string token = challenge::MakeToken(Of(4, 7, {7, 6, 5, 4, 0}), 3);
  played::Player p;
  p.StartsWith(4, 7, true).Start();
  headless::RunScript("options --seed 7 --challenge " + token + "\n" + PastTheWelcome(false) + p.script(),
                      {});
  EXPECT_EQ(played::PegsOf(ComputerCode, 4), (played::Pegs{7, 6, 5, 4}));
}

}  // namespace
