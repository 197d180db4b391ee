/*
 * Defines the globals that the game's modules share, with two routines that reset them.
 * ClearGameState alone leaves nothing playable: HoleSpacing, a divisor in the hit tests, is 0, and
 * with both mode flags 0 InDuel and InSolo are both true. SetInitialSettings must therefore run
 * after it.
 */
#include "game/state.h"

#include <cstring>

const int16_t PegColorTable[10] = {7, 4, 15, 1, 2, 6, 14, 12, 10, 7};

int16_t HoleCount;
int16_t HoleSpacing;
int16_t ColorCount;
uint8_t Raised4, Raised5;
uint8_t Raised6, Raised7, Raised8;
uint8_t RaisedSolo, RaisedDuel;

BoardOrigin PlayerBoardOrigin;
BoardOrigin ComputerBoardOrigin;

int16_t CurrentRow;
Code ComputerCode;
Code PlayerCode;
OneBased<Code, MaxRows> GuessHistory;
Code ComputerGuess;
OneBased<Code, CandidateCapacity> CandidateList;
int16_t CandidateCount;

Code PlayerGuess;
OneBased<uint8_t, 5> HoleFilled;
int16_t PaletteChoice;

Code ScratchCode;
int16_t LastRegion;
MatchPairList MatchPairs;

uint8_t GameStarted;
uint8_t GameOver;
uint8_t QuitRequested;
uint8_t GameUndecided;
uint8_t ComputerHasGuessed;

int16_t LeftTally;
int16_t RightTally;
uint8_t TalliesMode;
int16_t ScoreHelpCount;
int16_t CodeHelpCount;
uint8_t DailyCodeDrawn;

void ClearGameState() {
  HoleCount = HoleSpacing = ColorCount = 0;
  Raised4 = Raised5 = Raised6 = Raised7 = Raised8 = RaisedSolo = RaisedDuel = 0;
  PlayerBoardOrigin = ComputerBoardOrigin = BoardOrigin{0, 0};
  CurrentRow = 0;
  ComputerCode = PlayerCode = ComputerGuess = PlayerGuess = ScratchCode = Code{};
  GuessHistory = {};
  // About 84 KB (16807 codes of 5 bytes), zeroed in place; assigning {} could build a temporary of
  // that size on the stack.
  std::memset(&CandidateList, 0, sizeof CandidateList);
  CandidateCount = 0;
  HoleFilled = {};
  PaletteChoice = 0;
  LastRegion = 0;
  MatchPairs = {};
  GameStarted = GameOver = QuitRequested = GameUndecided = ComputerHasGuessed = 0;
  LeftTally = RightTally = 0;
  TalliesMode = 0;
  ScoreHelpCount = CodeHelpCount = 0;
  DailyCodeDrawn = 0;
}

void SetInitialSettings() {
  HoleCount = 4;
  ColorCount = 6;
  HoleSpacing = 33;
  // 0 marks the chosen button, so the flags must match the counts above: 4 holes, 6 colours, and
  // Duel.
  Raised4 = 0;
  Raised5 = 1;
  Raised6 = 0;
  Raised7 = 1;
  Raised8 = 1;
  RaisedSolo = 1;
  RaisedDuel = 0;
  // The 0 left by ClearGameState would mean headings already drawn for Solo.
  TalliesMode = TalliesNotDrawn;
  LeftTally = 0;
  RightTally = 0;
  ScoreHelpCount = 0;
  CodeHelpCount = 0;
}
