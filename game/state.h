// The game's program-wide state: the code type and peg values, the settings
// with their setup-button flags, the state of one game and of one turn, the
// phase flags, the tallies and the help counters.
#pragma once

#include <cstdint>

#include "game/one_based.h"

using PegValue = uint8_t;

// A row of pegs, hole 1 first; only holes 1..HoleCount take part in play.
struct Code {
  PegValue peg[5];

  PegValue& operator[](int hole) { return peg[hole - 1]; }
  const PegValue& operator[](int hole) const { return peg[hole - 1]; }
};

constexpr PegValue NoPeg = 9;
constexpr PegValue HoleNotSet = 22;
constexpr PegValue HoleUnused = 33;
constexpr PegValue MatchedInCode = 254;
constexpr PegValue MatchedInGuess = 255;

constexpr int MaxRows = 10;
constexpr int HiddenCodeRow = 11;

// EGA colour numbers of peg values 0..9 (entry 0 is not used).
extern const int16_t PegColorTable[10];

// Settings, chosen between games with the Setup dialog.
extern int16_t HoleCount;
extern int16_t HoleSpacing;
extern int16_t ColorCount;
extern uint8_t Raised4, Raised5;
extern uint8_t Raised6, Raised7, Raised8;
extern uint8_t RaisedSolo, RaisedDuel;
// A Setup bar button stands raised when it is not the one chosen.
inline bool InDuel() { return RaisedDuel == 0; }
inline bool InSolo() { return RaisedSolo == 0; }

struct BoardOrigin {
  int16_t x;
  int16_t y;
};
extern BoardOrigin PlayerBoardOrigin;
extern BoardOrigin ComputerBoardOrigin;

// State of one game.
extern int16_t CurrentRow;
extern Code ComputerCode;
extern Code PlayerCode;
extern OneBased<Code, MaxRows> GuessHistory;
extern Code ComputerGuess;

// Room for every code that can share one score against a first guess in any
// setting: 7 to the power 5.
constexpr int CandidateCapacity = 16807;
extern OneBased<Code, CandidateCapacity> CandidateList;
extern int16_t CandidateCount;

// State of one turn.
extern Code PlayerGuess;
extern OneBased<uint8_t, 5> HoleFilled;
extern int16_t PaletteChoice;

// Short-lived values.
extern Code ScratchCode;  // RandomCode's code, and the hidden code as it is entered
extern int16_t LastRegion;

struct MatchPair {
  uint8_t guess_hole;
  uint8_t code_hole;
};
struct MatchPairList {
  uint8_t count;
  OneBased<MatchPair, 5> pairs;
};
extern MatchPairList MatchPairs;

// Phase flags, 0 or 1.
extern uint8_t GameStarted;
extern uint8_t GameOver;
extern uint8_t QuitRequested;
extern uint8_t GameUndecided;
extern uint8_t ComputerHasGuessed;

// Tallies and help counters.
extern int16_t LeftTally;
extern int16_t RightTally;
// The RaisedSolo that the tallies panel's headings were drawn for, or
// TalliesNotDrawn until the panel is first drawn.
extern uint8_t TalliesMode;
constexpr uint8_t TalliesNotDrawn = 2;
extern int16_t ScoreHelpCount;
extern int16_t CodeHelpCount;
// 1 once the day's code has been drawn in a run of the daily code.
extern uint8_t DailyCodeDrawn;

// Every variable back to zero, as a freshly loaded program has them.
void ClearGameState();

// The start values that graphics start-up sets before the first game.
void SetInitialSettings();
