// The catalogue of message boxes: for every kind its sound cue, and for every
// box its rectangle, fill, bevel, text colour and lines.
#pragma once

#include <cstdint>
#include <span>

// The kinds of message, by the game's own numbers.
enum MessageKind : int16_t {
  MessageSetupDialog = 1,
  MessageOptionsLocked = 2,  // options locked in a game
  MessageEmptyHole = 3,      // a guess with an empty hole
  MessageScoreExplained = 4,
  MessageNoScoreYet = 5,   // no score to explain yet
  MessageHideACode = 6,    // Duel: the player hides a code
  MessageCodeRefused = 7,  // the hidden code refused
  MessagePlayerWon = 8,
  MessageComputerWon = 9,  // keep on trying?
  MessageGameStopped = 10,
  MessageOutOfRows = 11,               // nobody has won
  MessageOutOfRowsAfterComputer = 12,  // out of rows after the computer's win
  MessageFoundAfterComputer = 13,      // found, but after the computer
};

struct MessageLine {
  int16_t y;
  // A '#' stands for CurrentRow, written in decimal with no leading blank.
  const char* text;
};

struct MessageBox {
  int16_t x1, y1, x2, y2;
  int16_t fill;
  bool raised;
  int16_t text_color;
  int16_t text_x;  // the lines are centred on it
  std::span<const MessageLine> lines;
};

struct MessageKindEntry {
  int16_t cue;
  MessageBox box;
  // MessageScoreExplained from its fourth showing and MessageHideACode from its fourth showing: the
  // short form; MessageComputerWon after the answer NO: the "Click to Clear" box.
  MessageBox second_box;
};

// Kinds 1..13; nullptr for any other kind.
const MessageKindEntry* MessageKindOf(int16_t kind);

// The "One" / "Moment" / "Please !" notice, with its cue.
extern const MessageKindEntry WaitNotice;

// The box with its bevel and fill, then its lines in its text colour, in the
// Small font at size 4 that the message frame has set. The caller has hidden
// the pointer.
void DrawMessageBox(const MessageBox& box);
