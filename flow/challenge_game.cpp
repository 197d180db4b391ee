/*
 * Applies a challenge's settings at the start of a run and later puts its code into ComputerCode.
 * ChallengeWaiting joins the two steps: TakeChallengeSettings sets it, and the first Solo game
 * with matching settings clears it, so the code is used once.
 */
#include "flow/challenge_game.h"

#include <optional>
#include <string>

#include "dialogs/setup_dialog.h"
#include "game/state.h"
#include "platform/recording/challenge.h"
#include "platform/run/program.h"

uint8_t ChallengeWaiting;

namespace {

std::optional<challenge::Challenge> TheChallenge() {
  const std::string& token = plat::Settings().challenge;
  if (token.empty()) return std::nullopt;
  return challenge::ReadToken(token, nullptr);
}

}  // namespace

void TakeChallengeSettings() {
  ChallengeWaiting = 0;
  auto c = TheChallenge();
  if (!c) return;
  SelectHoles(c->holes);
  SelectColours(c->colours);
  SelectSolo(true);
  ChallengeWaiting = 1;
}

bool HideChallengeCode() {
  if (!ChallengeWaiting || RaisedSolo != 0) return false;
  auto c = TheChallenge();
  // Settings changed on the bar: the challenge waits for a game that has its own.
  if (!c || c->holes != HoleCount || c->colours != ColorCount) return false;
  // The challenge's code counts from 0, ComputerCode from 1.
  for (int16_t h = 1; h <= HoleCount; ++h) ComputerCode[h] = static_cast<PegValue>(c->code[h - 1]);
  ChallengeWaiting = 0;
  return true;
}
