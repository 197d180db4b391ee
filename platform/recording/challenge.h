// A challenge: a code one player sets for another, carried in a link or on
// the command line as a token of 18 letters and digits. The token holds the
// number of holes and colours and the code, checked, so that a token cut,
// changed or made up is refused; the code is scrambled so that a friend does
// not read it off the link at a glance (anyone who reads this file can).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace challenge {

struct Challenge {
  int16_t holes = 4;                 // 4 or 5
  int16_t colours = 6;               // 6, 7 or 8
  std::array<int16_t, 5> code = {};  // pegs 1..colours; the fifth 0 with 4 holes
};

inline constexpr std::size_t kTokenLength = 18;

// The token for a challenge that is whole (holes, colours and pegs in
// range); salt varies the letters, so two tokens of one code differ.
std::string MakeToken(const Challenge& challenge, uint8_t salt);

// The challenge a token holds, or nothing with why (a line for the player).
std::optional<Challenge> ReadToken(std::string_view token, std::string* why);

bool IsWhole(const Challenge& challenge);

}  // namespace challenge
