#include "draw/peg_symbols.h"

#include "game/state.h"
#include "platform/graphics/peg_marks.h"

namespace {

// Eight shapes, each differing from every other in at least 13 of its 35
// pixels, drawn in black on the light pegs and in white on the dark ones.
struct Symbol {
  uint8_t rows[plat::kPegMarkHeight];
  uint8_t ink;
};
constexpr uint8_t kWhite = 15, kBlack = 6;  // colour 6 shows black on the main screen
constexpr Symbol kSymbols[9] = {
    {{0, 0, 0, 0, 0}, 0},
    {{0b0001000, 0b0011100, 0b0111110, 0b1111111, 0b0000000}, kWhite},  // red: a triangle
    {{0b0111110, 0b0100010, 0b0100010, 0b0100010, 0b0111110}, kBlack},  // white: a ring
    {{0b1111111, 0b0000000, 0b1111111, 0b0000000, 0b1111111}, kWhite},  // blue: three bars
    {{0b1100011, 0b0110110, 0b0011100, 0b0110110, 0b1100011}, kWhite},  // green: a cross
    {{0b1111111, 0b1111111, 0b1111111, 0b1111111, 0b1111111}, kWhite},  // black: a block
    {{0b1010101, 0b1010101, 0b1010101, 0b1010101, 0b1010101}, kBlack},  // yellow: four stripes
    {{0b1111111, 0b0111110, 0b0011100, 0b0001000, 0b0000000}, kBlack},  // light red: a triangle down
    {{0b0000000, 0b1111111, 0b1111111, 0b0000000, 0b0000000}, kBlack},  // light green: a bar
};

}  // namespace

void NotePegSymbol(int x, int y, int16_t peg) {
  if (peg < 1 || peg > 8) return;
  plat::PegMark mark{};
  mark.left = static_cast<int16_t>(x - plat::kPegMarkWidth / 2);
  mark.top = static_cast<int16_t>(y - plat::kPegMarkHeight / 2);
  for (int i = 0; i < plat::kPegMarkHeight; ++i) mark.rows[i] = kSymbols[peg].rows[i];
  mark.ink = kSymbols[peg].ink;
  mark.body = static_cast<uint8_t>(PegColorTable[peg]);
  plat::NotePegMark(mark);
}
