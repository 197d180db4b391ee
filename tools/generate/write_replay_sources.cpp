// Writes the scripts that the games of tests/replays/ are recorded from
// (tests/replays/sources/), with the codes each seed hides worked out by
// playing up to them. Run it from tests/replays/ (the help text the replays
// were recorded with) when a game is to be replaced, then record with
// tools/generate/refresh_replays.sh --record:
//   (cd tests/replays && ../../build/test/write-replay-sources)
#include <filesystem>
#include <iostream>

#include "flow/program_entry.h"
#include "platform/files/plain_file.h"
#include "platform/run/program.h"
#include "tests/support/played_game.h"

namespace {

using namespace played;

int g_failures = 0;

constexpr Point kHelp{59, 283};
constexpr Point kAnywhere{300, 200};
constexpr Point kYes{550, 282}, kNo{610, 282};

// The program's state once the player's script so far has been played.
struct Probe {
  Code computer_code;
  Code computer_guess;
  int exit_code;
};
Probe ProbeAfter(const Player& p, uint32_t seed) {
  int code = Play(p, seed);
  return {ComputerCode, ComputerGuess, code};
}

// A player's script as a replay source: what it plays, its options line, how
// the title is left, the body, and the closing screen's key.
void WriteSource(const std::string& name, const std::string& about, uint32_t seed, const Player& p,
                 const std::string& title = "") {
  std::string options = "options --seed " + std::to_string(seed) + (p.keyboard() ? " --keyboard" : "");
  std::string start = title.empty() ? PastTheWelcome(p.keyboard()) : title;
  std::string script = "# " + about + "\n" + options + "\n" + start + p.script() + "key q\n";
  if (int code = headless::RunScript(script, plat::RunSettings{}); code != 0) {
    std::cerr << name << ": the game does not reach its end (exit " << code << ")\n";
    ++g_failures;
  }
  std::filesystem::path dir = std::filesystem::path(CF_SOURCE_DIR) / "tests/replays/sources";
  std::filesystem::create_directories(dir);
  std::string why;
  if (!plainfile::WriteOutput((dir / (name + ".txt")).string(), script, why)) {
    std::cerr << name << ": cannot write its source: " << why << "\n";
    ++g_failures;
  }
}

// Leaves the title after its scattering has run to its end, and the welcome text.
std::string TitleRunsOut(bool keyboard) {
  return keyboard ? "key Enter\nkey Enter\n" : "key Enter\nclick 300 200\n";
}

void WriteAll() {
  {
    // The title left to run; Setup between games (MessageSetupDialog) changing nothing;
    // the help pager through several pages; EXIT and the closing screen.
    Player p;
    p.Setup({}).Click(kHelp).Key("PgDn").Key("PgDn").Key("PgDn").Key("PgUp").Key("Home").Key("7").Key("PgDn");
    p.Key("Esc").Click(kExit);
    WriteSource("title_help_mouse", "mouse: the title runs out, Setup between games, the help pager", 3, p,
                TitleRunsOut(false));
  }
  {
    // Duel, 4 holes, 6 colours, the player wins: MessageHideACode, MessageCodeRefused, MessageNoScoreYet,
    // MessageEmptyHole, MessageOptionsLocked, MessageScoreExplained and MessagePlayerWon.
    const uint32_t seed = 7;
    Player p;
    p.Start().Click(kOk);  // MessageCodeRefused: the hidden code is empty
    p.Click(kAnywhere).HideCode({1, 2, 3, 4});
    p.Click(kScore).Click(kAnywhere);  // MessageNoScoreYet: nothing to explain yet
    p.Click(PaletteEntry(1)).Click(p.Hole(1, 1)).Click(kOk).Click(kAnywhere);  // MessageEmptyHole
    p.Click(kSetup).Click(kAnywhere);                                          // MessageOptionsLocked
    p.Place(1, {2, 2, 5, 5}).Ok();
    p.Click(kScore).Click(kAnywhere);  // MessageScoreExplained with the match lines
    Probe probe = ProbeAfter(p, seed);
    p.Guess(2, PegsOf(probe.computer_code, 4)).Click(kAnywhere).Click(kExit);  // MessagePlayerWon
    WriteSource("duel_win_mouse",
                "mouse, Duel 4 holes 6 colours: kinds 6, 7, 5, 3, 2, 4 and the player's win, 8", seed, p);
  }
  {
    // The computer finds the code first; YES, and the player finds it later: 9, 13.
    const uint32_t seed = 7;
    Player first;
    first.Start().HideCode({1, 2, 3, 4}).NoPegRow(1);
    Code guess = ProbeAfter(first, seed).computer_guess;
    Player p;
    p.Start().HideCode(PegsOf(guess, 4)).NoPegRow(1).Click(kYes).PointerAt(kPointerOnOk);
    Probe probe = ProbeAfter(p, seed);
    p.Guess(2, PegsOf(probe.computer_code, 4)).Click(kAnywhere).Click(kExit);
    WriteSource("duel_pc_wins_yes_mouse",
                "mouse, Duel: the computer finds the code (9), YES, the player finds it (13)", seed, p,
                "wait 2500\nkey Enter\nkey Enter\nclick 300 200\n");
  }
  {
    // 5 holes, 8 colours: the computer finds the code, NO, "Click to Clear".
    const uint32_t seed = 11;
    Player first;
    first.Setup({kBar5, kBar8}).Start().HideCode({1, 2, 3, 4, 5}).NoPegRow(1);
    Code guess = ProbeAfter(first, seed).computer_guess;
    Player p;
    p.Setup({kBar5, kBar8}).Start().HideCode(PegsOf(guess, 5)).NoPegRow(1).Click(kNo).Click(kAnywhere);
    p.Click(kExit);
    WriteSource("duel_pc_wins_no_mouse",
                "mouse, Duel 5 holes 8 colours: the computer wins (9), NO, Click to Clear", seed, p);
  }
  {
    // 4 holes, 7 colours: the computer wins, YES, the tenth row is used: 12.
    const uint32_t seed = 5;
    Player first;
    first.Setup({kBar7}).Start().HideCode({1, 2, 3, 4}).NoPegRow(1);
    Code guess = ProbeAfter(first, seed).computer_guess;
    Player p;
    p.Setup({kBar7}).Start().HideCode(PegsOf(guess, 4)).NoPegRow(1).Click(kYes).PointerAt(kPointerOnOk);
    for (int row = 2; row <= 10; ++row) p.NoPegRow(row);
    p.Click(kAnywhere).Click(kExit);
    WriteSource("duel_out_of_rows_after_pc_mouse",
                "mouse, Duel 4 holes 7 colours: 9, YES, ten rows used (12)", seed, p);
  }
  {
    // Solo, 5 holes, 8 colours: Score (MessageScoreExplained in Solo), ten rows of No Pegs: 11.
    Player p;
    p.Setup({kSolo, kBar5, kBar8}).Start().Click(kScore).Click(kAnywhere);
    for (int row = 1; row <= 10; ++row) p.NoPegRow(row);
    p.Click(kAnywhere).Click(kExit);
    WriteSource("solo_out_of_rows_mouse", "mouse, Solo 5 holes 8 colours: Score (4), ten rows used (11)", 9,
                p);
  }
  {
    // Score five times (the short MessageScoreExplained from the fourth), Random rows, STOP (10).
    Player p;
    p.Setup({kSolo}).Start();
    for (int i = 0; i < 5; ++i) p.Click(kScore).Click(kAnywhere);
    p.Click(kRandom).Ok().Click(kRandom).Ok().Click(kStop).Click(kAnywhere).Click(kExit);
    WriteSource("score_short_form_mouse",
                "mouse, Solo: Score five times (short kind 4), Random rows, STOP (10)", 2, p);
  }
  {
    // Four Duel games started and stopped: the short MessageHideACode in the fourth;
    // Random hidden codes; a No Peg placed in the hidden code (7).
    Player p;
    for (int game = 1; game <= 4; ++game) {
      p.Start();
      if (game == 2)
        p.Click(PaletteEntry(7)).Click(p.HiddenHole(1)).Click(kAnywhere);  // MessageCodeRefused: No Peg
      p.Click(kRandom).Ok().Click(kStop).Click(kAnywhere);
    }
    p.Click(kExit);
    WriteSource("duel_short_hide_form_mouse",
                "mouse, Duel: four games stopped (10), the short kind 6 in the fourth", 4, p);
  }
  {
    // Keyboard mode, Duel 5 holes 7 colours, the player wins: 1, 6, 4, 8.
    const uint32_t seed = 7;
    Player p(true);
    p.Setup({kBar5, kBar7}).Start().HideCode({1, 2, 3, 4, 5});
    p.Click(kRandom).PointerAt(kPointerOnOk).Ok();
    p.Click(kScore).Key("Enter").PointerAt(kPointerOnOk);
    Probe probe = ProbeAfter(p, seed);
    p.Guess(2, PegsOf(probe.computer_code, 5)).Key("Enter").PointerAt(kPointerOnStart).Click(kExit);
    WriteSource("duel_win_keyboard",
                "keyboard, Duel 5 holes 7 colours: Random, Score (4), the player wins (8)", seed, p);
  }
  {
    // Keyboard mode, Solo 4 holes 8 colours: the help pager, a win in row 3.
    const uint32_t seed = 6;
    Player p(true);
    p.Setup({kSolo, kBar8}).Click(kHelp).Key("PgDn").Key("PgDn").Key("Home").Key("Esc");
    p.Start().NoPegRow(1).CopyRow(1);
    Probe probe = ProbeAfter(p, seed);
    p.Guess(3, PegsOf(probe.computer_code, 4)).Key("Enter").PointerAt(kPointerOnStart).Click(kExit);
    WriteSource("solo_help_keyboard", "keyboard, Solo 4 holes 8 colours: the help pager, a win in row 3 (8)",
                seed, p, TitleRunsOut(true));
  }
}

}  // namespace

int main() {
  plat::SetProgramEntry(ProgramMain);
  WriteAll();
  return g_failures == 0 ? 0 : 1;
}
