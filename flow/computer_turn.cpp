/*
 * Plays the computer's row in Duel: picks a guess, draws it, scores it against PlayerCode and
 * narrows the candidates by that score. Row 1 builds the candidate list and later rows choose with
 * its help and filter it, so row 1 must have been played first. CandidateCount and CandidateList
 * carry the result from row to row.
 */
#include "flow/computer_turn.h"

#include "dialogs/message_box.h"
#include "draw/board.h"
#include "flow/expert_opponent.h"
#include "flow/game_setup.h"
#include "game/code_breaker.h"
#include "game/scoring.h"
#include "game/state.h"
#include "input/pointer.h"
#include "platform/clock/clock.h"
#include "platform/run/runtime.h"

namespace {

// The squares fill the notice from the left, x = 543, 553, ..., between its
// "Moment" and "Please !" lines; each is shown as soon as it is drawn.
void DrawProgressSquare(int16_t first_hole_colour) {
  DrawScoreSquare(static_cast<int16_t>(533 + 10 * first_hole_colour), 218, 15);
  plat::PresentNow();
}

// The expert's guess goes into the row as a random one would.
void PlaceExpertGuess(const BoardOrigin& board, const Code& guess) {
  HidePointer();
  for (int16_t h = 1; h <= HoleCount; ++h) DrawPegAt(board.x, board.y, CurrentRow, h, guess[h]);
  MovePointerTo(59, 195);
  ShowPointer();
}

}  // namespace

void ConnectSearchProgress() {
  CandidateSearchProgress.started = HidePointer;
  CandidateSearchProgress.colour_begins = DrawProgressSquare;
  CandidateSearchProgress.finished = ShowPointer;
}

void ComputerTurn() {
  if (!InDuel() || !GameUndecided) return;
  const BoardOrigin& board = ComputerBoardOrigin;
  int16_t s;
  if (CurrentRow == 1) {
    if (ExpertOpponentChosen()) {
      ComputerGuess = ExpertFirstGuess();
      PlaceExpertGuess(board, ComputerGuess);
    } else {
      // The guess is read from ScratchCode afterwards; only the expert's needs PlaceExpertGuess.
      RandomCode(board.x, board.y, CurrentRow);
      ComputerGuess = ScratchCode;
    }
    s = ScoreGuess(ComputerGuess, PlayerCode);
    if (ExpertOpponentChosen()) NoteExpertScore(s);
    DrawScore(board.x, board.y, CurrentRow, s);
    TellScoredRow(true, CurrentRow, ComputerGuess, s);
    ComputerHasGuessed = 1;
    ShowWaitNotice(WaitNoticeUp);
    // Connected before BuildCandidates, which reports through these hooks, and after the notice is
    // up, since the squares are drawn inside it.
    ConnectSearchProgress();
    BuildCandidates(ComputerGuess, s, CandidateCount);
    s = ScoreGuess(ComputerGuess, PlayerCode);  // MatchPairs describes this guess again
    ShowWaitNotice(WaitNoticeDown);
  } else {
    if (ExpertOpponentChosen()) {
      ComputerGuess = ExpertNextGuess();
    } else {
      // Every candidate is equally likely.
      int r = rtl::Random(CandidateCount) + 1;
      // The list is used from 1 to CandidateCount, hence the + 1 above.
      ComputerGuess = CandidateList[r];
    }
    HidePointer();
    for (int16_t h = 1; h <= HoleCount; ++h) DrawPegAt(board.x, board.y, CurrentRow, h, ComputerGuess[h]);
    s = ScoreGuess(ComputerGuess, PlayerCode);
    DrawScore(board.x, board.y, CurrentRow, s);
    TellScoredRow(true, CurrentRow, ComputerGuess, s);
    ShowPointer();
    if (ExpertOpponentChosen()) NoteExpertScore(s);
    FilterCandidates(ComputerGuess, s, CandidateCount);
    // Scored again after the filtering, so that MatchPairs, which DrawMatchLines reads, belongs to
    // this guess.
    s = ScoreGuess(ComputerGuess, PlayerCode);
  }
  // A score is ten times the blacks plus the whites, so 40 wins with four holes and 50 with five.
  if (s == HoleCount * 10) ShowMessage(MessageComputerWon);
}
