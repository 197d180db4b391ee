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
};

using Listener = void (*)(int kind, const char* text);
void ListenToGame(Listener listener);  // nullptr: nobody
bool IsListened();
void Tell(Told kind, const std::string& text);

}  // namespace plat
