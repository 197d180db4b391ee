#include "game/code_breaker.h"

#include <bit>
#include <cstring>

#include "game/scoring.h"

static_assert(std::endian::native == std::endian::little, "candidates are packed hole 1 in the low byte");

CandidateSearchHooks CandidateSearchProgress;

namespace {

// The list has room for every code that can share one score against a first
// guess; the check keeps every write inside it should the settings ever grow.
inline void AppendCandidate(int16_t& n, const Code& candidate) {
  if (n >= CandidateCapacity) return;
  ++n;
  CandidateList[n] = candidate;
}

}  // namespace

void BuildCandidates(Code guess, int16_t score, int16_t& count) {
  const uint64_t colors = static_cast<uint64_t>(ColorCount);
  const uint64_t last_hole_limit = HoleCount == 5 ? colors : 1;
  // Only the two largest searches take long enough to want a progress bar.
  const bool show_progress = HoleCount * ColorCount >= 35;

  if (CandidateSearchProgress.started) CandidateSearchProgress.started();
  int16_t n = 0;
  for (uint64_t c1 = 1; c1 <= colors; ++c1) {
    if (show_progress && CandidateSearchProgress.colour_begins)
      CandidateSearchProgress.colour_begins(static_cast<int16_t>(c1));
    for (uint64_t c2 = 1; c2 <= colors; ++c2) {
      for (uint64_t c3 = 1; c3 <= colors; ++c3) {
        for (uint64_t c4 = 1; c4 <= colors; ++c4) {
          // The candidate c1 c2 c3 c4 c5 is put together in a register: built
          // byte by byte in memory it would stall every call that reads it.
          const uint64_t first_four = c1 | c2 << 8 | c3 << 16 | c4 << 24;
          for (uint64_t c5 = 1; c5 <= last_hole_limit; ++c5) {
            const uint64_t holes = first_four | c5 << 32;
            Code candidate;
            std::memcpy(candidate.peg, &holes, sizeof candidate.peg);
            if (ScoreGuess(candidate, guess) == score) AppendCandidate(n, candidate);
          }
        }
      }
    }
  }
  count = n;
  if (CandidateSearchProgress.finished) CandidateSearchProgress.finished();
}

void FilterCandidates(Code guess, int16_t score, int16_t& count) {
  const int16_t old = count < CandidateCapacity ? count : static_cast<int16_t>(CandidateCapacity);
  int16_t n = 0;
  // n never passes i, so an entry only ever moves down over tested ones.
  for (int i = 1; i <= old; ++i) {
    if (ScoreGuess(guess, CandidateList[i]) == score) {
      ++n;
      CandidateList[n] = CandidateList[i];
    }
  }
  count = n;
}
