// The places on the 640 x 350 screen that the game, its tests and its tools
// share: where each button is drawn and takes a click, where the game puts
// the pointer, the palette, the boards' origins, rows and holes, the YES / NO
// strip, the message area.
// Tools read this file as it stands (tools/pylib/cftools/screen_places.py):
// one place a line, `constexpr ScreenRect kName{x1, y1, x2, y2};`,
// `constexpr ScreenPoint kName{x, y};` or `constexpr int16_t kName = n;`,
// with plain numbers.
#pragma once

#include <cstdint>

// Both corners belong to the rectangle.
struct ScreenRect {
  int16_t x1, y1, x2, y2;
};

struct ScreenPoint {
  int16_t x, y;
};

// Each button takes a click kButtonInset pixels inside its drawn outline
// (OutlineOf).
constexpr int16_t kButtonInset = 6;
constexpr ScreenRect kOkButton{8, 141, 110, 209};
constexpr ScreenRect kRandomButton{8, 223, 110, 236};
constexpr ScreenRect kScoreButton{8, 250, 110, 263};
constexpr ScreenRect kHelpButton{8, 277, 110, 290};
constexpr ScreenRect kSetupButton{8, 304, 110, 317};
constexpr ScreenRect kStartButton{529, 101, 631, 114};
constexpr ScreenRect kStopButton{529, 130, 631, 143};
constexpr ScreenRect kExitButton{529, 159, 631, 172};

// The nine palette entries, three a row, 30 pixels apart across and 25 down.
constexpr ScreenRect kPaletteArea{13, 48, 102, 122};
constexpr int16_t kPaletteStepX = 30;
constexpr int16_t kPaletteStepY = 25;

// The setup bar's three groups: holes (4 5), colours (6 7 8), mode (Solo Duel).
constexpr ScreenRect kSetupBarHoles{71, 332, 121, 345};
constexpr ScreenRect kSetupBarColours{272, 332, 356, 345};
constexpr ScreenRect kSetupBarMode{537, 332, 633, 345};
// Which choice a click in the bar selects goes by x alone, in bands wider
// than the groups' hit ranges, so a gap between two buttons counts for the
// band it falls in (x 96 selects "4").
constexpr ScreenRect kSetupChoiceFour{66, 332, 97, 345};
constexpr ScreenRect kSetupChoiceFive{98, 332, 127, 345};
constexpr ScreenRect kSetupChoiceSix{267, 332, 299, 345};
constexpr ScreenRect kSetupChoiceSeven{300, 332, 332, 345};
constexpr ScreenRect kSetupChoiceEight{333, 332, 362, 345};
constexpr ScreenRect kSetupChoiceSolo{532, 332, 584, 345};
constexpr ScreenRect kSetupChoiceDuel{585, 332, 634, 345};

// Where the game puts the pointer.
constexpr ScreenPoint kOnOk{59, 195};
constexpr ScreenPoint kOnStartGame{580, 110};
constexpr ScreenPoint kOnStartGameAfterSetup{580, 107};
constexpr ScreenPoint kOnYesNo{580, 282};

// While the computer's win asks "keep on trying?", the pointer keeps to this
// strip; a click at x up to kYesNoLastYesX answers YES, right of it NO.
constexpr ScreenRect kYesNoStrip{531, 274, 629, 290};
constexpr int16_t kYesNoLastYesX = 580;

// Every box but those of the Setup dialog and the code entry stands here.
constexpr ScreenRect kMessageArea{523, 190, 637, 324};

// The boards' origins: the computer's board in Duel, the player's beside it
// in Duel and alone, further right, in Solo.
constexpr ScreenPoint kComputerBoardOrigin{320, 33};
constexpr ScreenPoint kPlayerBoardOriginDuel{122, 33};
constexpr ScreenPoint kPlayerBoardOriginSolo{220, 33};

// The boards' rows stand kRowPitch apart, row 1 at the top. A hole's centre
// is hole spacings across and rows pitches down from its board's origin, back
// kHoleOffset each way, and kFourHolesShiftX further right with four holes
// (HoleCentre). In the hidden-code row, row 11, a peg sits
// kHiddenCodePegDrop below that centre and the hole's mark kHiddenCodeMarkDrop.
constexpr int16_t kRowPitch = 25;
constexpr int16_t kHoleOffset = 8;
constexpr int16_t kFourHolesShiftX = 5;
constexpr int16_t kHiddenCodePegDrop = 3;
constexpr int16_t kHiddenCodeMarkDrop = 2;

// A row takes clicks from kRowBandLeft right of its board's origin to the end
// of its holes, and from kRowBandTop below the row above's pitch to the next
// (RowBand). The hidden-code row takes them as row 11 of the computer's board.
constexpr int16_t kRowBandLeft = 10;
constexpr int16_t kRowBandTop = 5;
// The holes' spacing the Setup bar sets, with 4 holes and with 5.
constexpr int16_t kHoleSpacingFour = 33;
constexpr int16_t kHoleSpacingFive = 29;

constexpr ScreenPoint CentreOf(const ScreenRect& r) {
  return {static_cast<int16_t>((r.x1 + r.x2) / 2), static_cast<int16_t>((r.y1 + r.y2) / 2)};
}

// The middle of palette entry 1..9.
constexpr ScreenPoint PaletteEntryCentre(int entry) {
  return {static_cast<int16_t>(kPaletteArea.x1 + 15 + kPaletteStepX * ((entry - 1) % 3)),
          static_cast<int16_t>(kPaletteArea.y1 + 17 + kPaletteStepY * ((entry - 1) / 3))};
}

// The outline a button is drawn in, round the rectangle where it takes a click.
constexpr ScreenRect OutlineOf(const ScreenRect& click) {
  return {static_cast<int16_t>(click.x1 - kButtonInset), static_cast<int16_t>(click.y1 - kButtonInset),
          static_cast<int16_t>(click.x2 + kButtonInset), static_cast<int16_t>(click.y2 + kButtonInset)};
}

// The centre of hole 1..holes of row 1..11 of the board at origin, its holes
// spacing pixels apart.
constexpr ScreenPoint HoleCentre(const ScreenPoint& origin, int row, int hole, int holes, int spacing) {
  return {static_cast<int16_t>(origin.x + hole * spacing - kHoleOffset + (holes == 4 ? kFourHolesShiftX : 0)),
          static_cast<int16_t>(origin.y + kRowPitch * row - kHoleOffset)};
}

// Where row 1..11 of the board at origin takes clicks, its holes spanning
// row_width pixels; the bands of neighbouring rows share a line.
constexpr ScreenRect RowBand(const ScreenPoint& origin, int row, int row_width) {
  return {static_cast<int16_t>(origin.x + kRowBandLeft),
          static_cast<int16_t>(origin.y + kRowBandTop + kRowPitch * (row - 1)),
          static_cast<int16_t>(origin.x + row_width - 1),
          static_cast<int16_t>(origin.y + kRowBandTop + kRowPitch * row)};
}
