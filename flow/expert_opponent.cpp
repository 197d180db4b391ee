#include "flow/expert_opponent.h"

#include <vector>

#include "game/solver.h"
#include "platform/run/program.h"

namespace {

ScoredRow ExpertRows[MaxRows];
Code ExpertLastGuess;

CodeSpace CurrentSpace() { return CodeSpace{HoleCount, ColorCount}; }

}  // namespace

bool ExpertOpponentChosen() { return plat::Settings().expert_opponent; }

Code ExpertFirstGuess() {
  std::vector<int> possible;
  ListPossibleCodes(CurrentSpace(), ExpertRows, 0, possible);
  ExpertLastGuess = CodeFromIndex(CurrentSpace(), ExpertGuess(CurrentSpace(), ExpertRows, 0, possible));
  return ExpertLastGuess;
}

Code ExpertNextGuess() {
  std::vector<int> possible;
  possible.reserve(static_cast<std::size_t>(CandidateCount));
  for (int i = 1; i <= CandidateCount; ++i)
    possible.push_back(IndexFromCode(CurrentSpace(), CandidateList[i]));
  const int guess = ExpertGuess(CurrentSpace(), ExpertRows, CurrentRow - 1, possible);
  ExpertLastGuess = CodeFromIndex(CurrentSpace(), guess);
  return ExpertLastGuess;
}

void NoteExpertScore(int16_t score) {
  ExpertRows[CurrentRow - 1] = {IndexFromCode(CurrentSpace(), ExpertLastGuess), score};
}
