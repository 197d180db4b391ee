// The daily code: the date's rule, the first game's code that does not
// depend on how long the title ran, and what the game tells a listener.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/state.h"
#include "platform/backends/headless/headless.h"
#include "platform/recording/daily.h"
#include "platform/run/announce.h"
#include "tests/support/played_game.h"

namespace {

TEST(DailyDate, OnlyRealDaysInTheOneFormatAreRead) {
  struct Case {
    const char* text;
    uint32_t seed;  // 0: refused
  };
  const Case cases[] = {
      {"2026-12-20", 20261220},
      {"2000-02-29", 20000229},
      {"2024-02-29", 20240229},
      {"0001-01-01", 10101},
      {"9999-12-31", 99991231},
      {"1900-02-29", 0},
      {"2026-02-29", 0},
      {"2026-04-31", 0},
      {"2026-13-01", 0},
      {"2026-00-10", 0},
      {"2026-01-00", 0},
      {"0000-01-01", 0},
      {"2026-1-20", 0},
      {"20261220", 0},
      {"2026/12/20", 0},
      {"2026-12-20 ", 0},
      {"", 0},
      {"+026-12-20", 0},
  };
  for (const Case& c : cases) {
    auto date = daily::ParseDate(c.text);
    if (c.seed == 0) {
      EXPECT_FALSE(date) << c.text;
    } else {
      ASSERT_TRUE(date) << c.text;
      EXPECT_EQ(daily::SeedOf(*date), c.seed) << c.text;
    }
  }
}

TEST(DailyDate, TheUtcDayOfAMoment) {
  // Checked against Python's datetime.fromtimestamp(s, timezone.utc).
  const std::pair<int64_t, uint32_t> cases[] = {
      {0, 19700101},          {-1, 19691231},         {951782400, 20000229},    {4102444800, 21000101},
      {1798761599, 20261231}, {1798761600, 20270101}, {253402300799, 99991231},
  };
  for (auto [seconds, seed] : cases)
    EXPECT_EQ(daily::SeedOf(daily::DateOfUnixSeconds(seconds)), seed) << seconds;
}

// The Solo game's code of the day after the title has run for title_ms.
Code FirstCode(const char* day, int title_ms) {
  played::Player p;
  p.Setup({played::kSolo}).Start();
  std::string title = "wait " + std::to_string(title_ms) + "\nkey Enter\nkey Enter\nclick 300 200\n";
  plat::RunSettings settings = Seeded(daily::SeedOf(*daily::ParseDate(day)));
  settings.daily = true;
  headless::RunScript(title + p.script(), settings);
  return ComputerCode;
}

// The title draws its pegs before the generator is seeded: everyone who
// plays the day's first game with the same settings breaks the same code.
TEST(DailyCode, TheFirstGameHasTheDaysCodeHoweverLongTheTitleRan) {
  EXPECT_EQ(played::PegsOf(FirstCode("2026-12-20", 1), 4), played::PegsOf(FirstCode("2026-12-20", 4321), 4));
  EXPECT_NE(played::PegsOf(FirstCode("2026-12-20", 1), 4), played::PegsOf(FirstCode("2026-12-21", 1), 4));
}

// The Duel game's code after the player hid a code as hide() says, on the
// daily code's run of the day or on a run with the day's seed alone.
template <typename Hide>
Code DuelCode(const char* day, bool daily, int title_ms, Hide hide) {
  played::Player p;
  p.Setup({played::kDuel}).Start();
  hide(p);
  std::string title = "wait " + std::to_string(title_ms) + "\nkey Enter\nkey Enter\nclick 300 200\n";
  plat::RunSettings settings = Seeded(daily::SeedOf(*daily::ParseDate(day)));
  settings.daily = daily;
  headless::RunScript(title + p.script(), settings);
  return ComputerCode;
}

// Random presses and a code placed by hand draw from the generator before
// the computer's code is drawn; on the daily run they do not change it, as
// they do not in Solo, with 5 holes and 8 colours too.
TEST(DailyCode, TheDuelCodeIsTheDaysWhateverCodeThePlayerHid) {
  auto by_hand = [](played::Player& p) { p.HideCode({1, 2, 3, 4}); };
  auto random_once = [](played::Player& p) { p.Click(played::kRandom).Ok(); };
  auto random_thrice = [](played::Player& p) {
    p.Click(played::kRandom).Click(played::kRandom).Click(played::kRandom).Ok();
  };
  played::Pegs day = played::PegsOf(DuelCode("2027-01-02", true, 1, by_hand), 4);
  EXPECT_EQ(played::PegsOf(DuelCode("2027-01-02", true, 3000, random_once), 4), day);
  EXPECT_EQ(played::PegsOf(DuelCode("2027-01-02", true, 1, random_thrice), 4), day);
  EXPECT_EQ(day, played::PegsOf(FirstCode("2027-01-02", 1), 4));
  // Without the daily run the generator goes on as it always has: the
  // Random presses are drawn first.
  EXPECT_NE(played::PegsOf(DuelCode("2027-01-02", false, 1, random_thrice), 4), day);

  auto wide = [](const char* day_text, auto hide) {
    played::Player p;
    p.Setup({played::kBar5, played::kBar8, played::kDuel}).Start();
    hide(p);
    plat::RunSettings settings = Seeded(daily::SeedOf(*daily::ParseDate(day_text)));
    settings.daily = true;
    headless::RunScript("wait 1\nkey Enter\nkey Enter\nclick 300 200\n" + p.script(), settings);
    return played::PegsOf(ComputerCode, 5);
  };
  auto by_hand5 = [](played::Player& p) { p.HideCode({8, 7, 6, 5, 4}); };
  EXPECT_EQ(wide("2027-01-02", random_thrice), wide("2027-01-02", by_hand5));
}

std::vector<std::pair<int, std::string>> g_told;
void Note(int kind, const char* text) { g_told.emplace_back(kind, text); }

TEST(DailyCode, TheGameTellsItsRowsMessagesAndOutcome) {
  Code code = played::ComputerCodeOf(7);
  played::Player p;
  p.Setup({played::kSolo}).Start().Guess(1, {code[4], code[1], code[2], code[3]});
  p.Guess(2, played::PegsOf(code, 4));
  g_told.clear();
  plat::ListenToGame(Note);
  played::Play(p, 7);
  plat::ListenToGame(nullptr);
  auto row = [&](int r, int a, int b, int c, int d, int blacks, int whites) {
    return std::to_string(r) + " " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) +
           " " + std::to_string(d) + " " + std::to_string(blacks) + " " + std::to_string(whites);
  };
  std::vector<std::pair<int, std::string>> rows, outcomes, starts;
  std::string messages;
  for (auto& t : g_told) {
    if (t.first == static_cast<int>(plat::Told::PlayerRow)) rows.push_back(t);
    if (t.first == static_cast<int>(plat::Told::Outcome)) outcomes.push_back(t);
    if (t.first == static_cast<int>(plat::Told::GameStart)) starts.push_back(t);
    if (t.first == static_cast<int>(plat::Told::Message)) messages += t.second;
  }
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].second, "4 6 solo");
  ASSERT_EQ(rows.size(), 2u);
  // The code turned by one hole: no peg in place, unless colours repeat.
  int in_place = (code[4] == code[1]) + (code[1] == code[2]) + (code[2] == code[3]) + (code[3] == code[4]);
  EXPECT_EQ(rows[0].second.substr(0, 8), row(1, code[4], code[1], code[2], code[3], 0, 0).substr(0, 8));
  EXPECT_EQ(rows[0].second.back() - '0' + rows[0].second[rows[0].second.size() - 3] - '0', 4)
      << rows[0].second;
  EXPECT_EQ(rows[0].second[rows[0].second.size() - 3] - '0', in_place) << rows[0].second;
  EXPECT_EQ(rows[1].second, row(2, code[1], code[2], code[3], code[4], 4, 0));
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].second, "8");
  EXPECT_NE(messages.find("Game is OVER !\nYou have won in\n2 turns.\nClick to resume\n"), std::string::npos)
      << messages;
}

}  // namespace
