#include "platform/recording/challenge.h"

namespace challenge {
namespace {

// Eleven bytes: the format, the salt, a 24-bit check of the rest, holes and
// colours, five pegs. The check is scrambled by the salt, and the rest by
// the salt and the check, so that a code one peg away reads all different.
constexpr uint8_t kFormat = 1;
constexpr std::size_t kBytes = 11;
constexpr std::size_t kPayload = 5;  // where holes and colours begin
// Letters and digits without I, L, O and U, which read as others.
constexpr char kDigits[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

using Bytes = std::array<uint8_t, kBytes>;

uint32_t CheckOf(const Bytes& b) {
  uint32_t h = 2166136261u;  // FNV-1a over the format, the salt and the payload
  for (std::size_t i = 0; i < kBytes; ++i)
    if (i < 2 || i >= kPayload) h = (h ^ b[i]) * 16777619u;
  return h & 0xFFFFFFu;
}

void XorStream(Bytes& b, std::size_t from, std::size_t to, uint32_t key) {
  for (std::size_t i = from; i < to; ++i) {
    key = key * 1103515245u + 12345u;
    b[i] ^= static_cast<uint8_t>(key >> 16);
  }
}

uint32_t CheckKey(const Bytes& b) {
  return static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 8 | b[4];
}

// Scrambles a plain token's bytes; Unscramble undoes it.
void Scramble(Bytes& b) {
  XorStream(b, kPayload, kBytes, CheckKey(b) ^ (static_cast<uint32_t>(b[1]) << 24));
  XorStream(b, 2, kPayload, 0x5A17u ^ b[1]);
}
void Unscramble(Bytes& b) {
  XorStream(b, 2, kPayload, 0x5A17u ^ b[1]);
  XorStream(b, kPayload, kBytes, CheckKey(b) ^ (static_cast<uint32_t>(b[1]) << 24));
}

int DigitValue(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (int v = 0; v < 32; ++v)
    if (kDigits[v] == c) return v;
  return -1;
}

}  // namespace

bool IsWhole(const Challenge& c) {
  if ((c.holes != 4 && c.holes != 5) || c.colours < 6 || c.colours > 8) return false;
  for (int h = 0; h < 5; ++h) {
    bool used = h < c.holes;
    if (used ? (c.code[h] < 1 || c.code[h] > c.colours) : c.code[h] != 0) return false;
  }
  return true;
}

std::string MakeToken(const Challenge& c, uint8_t salt) {
  if (!IsWhole(c)) return "";
  Bytes b{};
  b[0] = kFormat;
  b[1] = salt;
  b[kPayload] = static_cast<uint8_t>(c.holes << 4 | c.colours);
  for (std::size_t h = 0; h < 5; ++h) b[kPayload + 1 + h] = static_cast<uint8_t>(c.code[h]);
  uint32_t check = CheckOf(b);
  b[2] = static_cast<uint8_t>(check >> 16);
  b[3] = static_cast<uint8_t>(check >> 8);
  b[4] = static_cast<uint8_t>(check);
  Scramble(b);
  // 88 bits, five to a letter, the last two bits of the 18th letter zero.
  std::string token;
  uint32_t acc = 0;
  int bits = 0;
  for (uint8_t byte : b) {
    acc = (acc << 8) | byte;
    bits += 8;
    while (bits >= 5) {
      bits -= 5;
      token += kDigits[(acc >> bits) & 31];
    }
  }
  token += kDigits[(acc << (5 - bits)) & 31];
  return token;
}

std::optional<Challenge> ReadToken(std::string_view token, std::string* why) {
  auto refuse = [why](const char* text) -> std::optional<Challenge> {
    if (why) *why = text;
    return std::nullopt;
  };
  if (token.empty()) return refuse("the challenge is empty");
  if (token.size() != kTokenLength)
    return refuse("the challenge is not 18 letters and digits long: cut or changed?");
  Bytes b{};
  uint32_t acc = 0;
  int bits = 0;
  std::size_t n = 0;
  for (char c : token) {
    int v = DigitValue(c);
    if (v < 0) return refuse("the challenge holds a letter no challenge has: changed?");
    acc = (acc << 5) | static_cast<uint32_t>(v);
    bits += 5;
    if (bits >= 8) {
      bits -= 8;
      if (n < kBytes) b[n++] = static_cast<uint8_t>(acc >> bits);
    }
    acc &= (1u << bits) - 1;
  }
  if (acc != 0 || b[0] != kFormat) return refuse("the challenge does not check out: cut, changed or made up");
  Unscramble(b);
  if (CheckKey(b) != CheckOf(b)) return refuse("the challenge does not check out: cut, changed or made up");
  Challenge c;
  c.holes = static_cast<int16_t>(b[kPayload] >> 4);
  c.colours = static_cast<int16_t>(b[kPayload] & 15);
  for (std::size_t h = 0; h < 5; ++h) c.code[h] = b[kPayload + 1 + h];
  if (!IsWhole(c)) return refuse("the challenge does not check out: cut, changed or made up");
  return c;
}

}  // namespace challenge
