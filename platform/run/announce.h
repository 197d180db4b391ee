// What the game shows happening, told to whoever listens: the web page
// passes it on to a screen reader and keeps the daily result from it.
// Nothing listens unless a backend asks, and telling changes nothing on the
// screen or in time.
#pragma once

#include <string>

namespace plat {

// The kinds, with what their text holds.
enum class Told {
  GameStart = 1,    // "HOLES COLOURS duel" or "... solo", "... solo challenge" for a friend's code
  PlayerRow = 2,    // "ROW PEG PEG PEG PEG [PEG] BLACKS WHITES", pegs as peg values 1..8
  ComputerRow = 3,  // the same for the computer's row in Duel
  Message = 4,      // a message box's lines, one to a line
  Outcome = 5,      // the message kind that ends or may end the game, 8..13
  HelpPage = 6,     // the help page's lines, one to a line
  Seed = 7,         // the seed the run's generator starts from, in decimal
  GameBegun = 8,    // "": START Game has begun a game, before its hidden code is entered
  GameReview = 9,   // a finished game as the coach reads it (game/coach.h's PlayedGameText)
  HelpLeft = 10,    // "": the help pager has gone, the game's screen is back
  // In keyboard mode, the place under the cursor where a wait for Enter
  // finds it and after each step: "button NAME", "palette VALUE" (9 No Peg),
  // "row ROW HOLE VALUE", "hidden HOLE VALUE" (VALUE 0: empty), "setup GROUP
  // CHOICE ON" (GROUP holes, colours or mode; ON 1 when chosen), "yesno
  // yes" or "yesno no", "none".
  CursorOn = 11,
  PaletteChosen = 12,  // "VALUE": the palette entry chosen, 9 for No Peg
  PegPlaced = 13,      // "ROW HOLE VALUE", row 11 the hidden code's row
  // A whole row drawn at once: "mine PEG..." the player's own hidden code,
  // "computer PEG..." the computer's code shown, "row ROW PEG..." a row
  // filled by Random or copied from an earlier one.
  CodeShown = 14,
  ScreenText = 15,  // the title's and the welcome's lines, one to a line
};

using Listener = void (*)(int kind, const char* text);
void ListenToGame(Listener listener);  // nullptr: nobody
bool IsListened();
// How many things have been told so far.
long ToldCount();
void Tell(Told kind, const std::string& text);

}  // namespace plat
