/*
 * Chooses the expert's guesses through the solver, with an opening book where one can be had. Each
 * guess stays in ExpertLastGuess until NoteExpertScore files it with its score in ExpertRows, from
 * which the next guess is worked out. NoteExpertScore must therefore run after each guess, before
 * CurrentRow moves on.
 */
#include "flow/expert_opponent.h"

#include <string>
#include <vector>

#include "game/solver.h"
#include "platform/files/plain_file.h"
#include "platform/run/program.h"

namespace {

ScoredRow ExpertRows[MaxRows];
Code ExpertLastGuess;

CodeSpace CurrentSpace() { return CodeSpace{HoleCount, ColorCount}; }

// The page builds no book in: it leaves the books it fetched in /books
// (none when it could not fetch them; the expert then searches afresh).
void MakeSureOfBook(CodeSpace space) {
  // Static, so that the bytes handed to UseOpeningBook stay in place. Five holes and 7 colours use
  // [1][1].
  static std::string held[2][3];
  static bool tried[2][3];
  bool& done = tried[space.holes - 4][space.colors - 6];
  if (done || OpeningBookSize(space) > 0) return;
  // Set before the read, so a failed one is not repeated.
  done = true;
  std::string& bytes = held[space.holes - 4][space.colors - 6];
  std::string why;
  const std::string name =
      "/books/expert-" + std::to_string(space.holes) + "x" + std::to_string(space.colors) + ".book";
  if (plainfile::Read(name, 1 << 20, bytes, why))
    UseOpeningBook(space, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

bool ExpertOpponentChosen() { return plat::Settings().expert_opponent; }

Code ExpertFirstGuess() {
  MakeSureOfBook(CurrentSpace());
  std::vector<int> possible;
  // With 0 rows passed, what an earlier game left in ExpertRows does not count.
  ListPossibleCodes(CurrentSpace(), ExpertRows, 0, possible);
  ExpertLastGuess = CodeFromIndex(CurrentSpace(), ExpertGuess(CurrentSpace(), ExpertRows, 0, possible));
  return ExpertLastGuess;
}

Code ExpertNextGuess() {
  MakeSureOfBook(CurrentSpace());
  std::vector<int> possible;
  possible.reserve(static_cast<std::size_t>(CandidateCount));
  for (int i = 1; i <= CandidateCount; ++i)
    possible.push_back(IndexFromCode(CurrentSpace(), CandidateList[i]));
  // On row 3, two scored rows are passed.
  const int guess = ExpertGuess(CurrentSpace(), ExpertRows, CurrentRow - 1, possible);
  ExpertLastGuess = CodeFromIndex(CurrentSpace(), guess);
  return ExpertLastGuess;
}

void NoteExpertScore(int16_t score) {
  ExpertRows[CurrentRow - 1] = {IndexFromCode(CurrentSpace(), ExpertLastGuess), score};
}
