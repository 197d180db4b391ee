#include "dialogs/message_catalogue.h"

#include <string>

#include "draw/bevel.h"
#include "game/state.h"
#include "platform/graphics/graph.h"
#include "platform/run/announce.h"

namespace {

// Lines in the message area are centred on 580, the middle of 523..637;
// lines in the instruction area on 222, the middle of 142..302.
constexpr int16_t kMessageX = 580;
constexpr int16_t kInstructionX = 222;

constexpr MessageLine kSetupLines[] = {
    {100, "There are 3 different"},    {110, "Setup Options you can"},    {120, "change by clicking on "},
    {130, "them.  You can determine"}, {145, "(1) How many holes there"}, {155, "are in each row,"},
    {168, "(2) How many colors you"},  {178, "can choose from, and"},     {191, "(3) Whether you want to"},
    {201, "have the computer play "},  {211, "against you [Duel], or "},  {221, "simply try to guess the"},
    {231, "PC's pattern [Solo]"},      {246, "Click on the OK button"},   {256, "when you are finished."},
};

constexpr MessageLine kLockedLines[] = {
    {202, "Options can be"}, {212, "changed only "},   {223, "BEFORE the start"},
    {234, "of a new game."}, {249, "Click to Resume"},
};

constexpr MessageLine kEmptyHoleLines[] = {
    {202, "You must choose"}, {212, "a color or No Peg"}, {222, "for each of the "},
    {232, "holes."},          {247, "Click to resume."},
};

constexpr MessageLine kScoreRuleLines[] = {
    {202, "One receives one "}, {212, "black square for"}, {222, "each exact match"},
    {232, "and one white  "},   {242, "square for each "}, {252, "right color in a"},
    {262, "wrong location."},   {282, "Click to resume."},
};
constexpr MessageLine kScoreShortLines[] = {{202, "Click to resume"}};

constexpr MessageLine kNoScoreLines[] = {
    {202, "There is no score"},
    {212, "to explain yet!"},
    {232, "Click to resume."},
};

constexpr MessageLine kCodeLines[] = {
    {95, "Choose colors for your"},   {105, "hidden code which the"},
    {115, "PC will try to guess"},    {125, "before you guess the"},
    {135, "PC's code.  You do this"}, {145, "by clicking on one of"},
    {155, "the colors and then "},    {165, "clicking on the place"},
    {175, "you want to put it."},     {190, "If you wish, you can"},
    {200, "click on  Random  to"},    {210, "get a random code."},
    {225, "You can change any or"},   {235, "all of the colors before"},
    {245, "you are finished."},       {260, "Click on O K when you "},
    {270, "are finished."},
};
constexpr MessageLine kCodeShortLines[] = {{145, "Choose colors for"}, {155, "the Hidden Code."}};

constexpr MessageLine kCodeRefusedLines[] = {
    {202, "Each hole must "}, {212, "have a color. No"}, {222, "empty holes are"},
    {232, "allowed !"},       {252, "Click to resume"},
};

constexpr MessageLine kPlayerWonLines[] = {
    {202, "Game is OVER !"},
    {217, "You have won in"},
    {227, "# turns."},
    {242, "Click to resume"},
};

constexpr MessageLine kComputerWonLines[] = {
    {202, "Game is OVER !"},  {212, "PC has won in #"}, {222, "turns."},
    {237, "Do you want to "}, {247, "keep on trying"},  {257, "to guess the"},
    {267, "hidden code ?"},   {282, "YES     NO "},     {296, "Click on choice"},
};
constexpr MessageLine kClickToClearLines[] = {{202, "Click to Clear"}};

constexpr MessageLine kStoppedLines[] = {
    {202, "Game is stopped."}, {212, "No tallies are"},   {222, "modified."},
    {242, "Click to return"},  {252, "to main options."},
};

constexpr MessageLine kOutOfRowsLines[] = {
    {202, "End of the line."}, {217, "No cigar in 10"},   {227, "tries !"},
    {242, "Click to return"},  {252, "to main options."},
};

constexpr MessageLine kNoMoreTurnsLines[] = {
    {202, "No more turns"},   {217, "Better luck in"},   {227, "the future !"},
    {247, "Click to return"}, {257, "to main options."},
};

constexpr MessageLine kFinallyLines[] = {
    {202, "Finally guessed"}, {212, "it.  A bit too"},   {222, "late though !"},
    {242, "Click to return"}, {252, "to main options."},
};

constexpr MessageLine kWaitLines[] = {{202, "One"}, {211, "Moment"}, {229, "Please !"}};

// Text colours: 15 white, 14 yellow, 12 light red. Fills: 0 and 7 both show
// light grey, 1 blue, 2 green, 4 red.
constexpr MessageKindEntry kKinds[13] = {
    // 1: Setup clicked between games
    {1, {142, 83, 302, 283, 0, false, 15, kInstructionX, kSetupLines}, {}},
    // 2: Setup clicked during a game; the only raised box, its lines 2 px right
    {2, {523, 190, 637, 265, 7, true, 12, 582, kLockedLines}, {}},
    // 3: a guess with a hole left empty
    {3, {523, 190, 637, 265, 7, false, 14, kMessageX, kEmptyHoleLines}, {}},
    // 4: the score explained; from the fourth time a single line, 3 px right
    {5,
     {523, 190, 637, 298, 7, false, 15, kMessageX, kScoreRuleLines},
     {523, 190, 637, 218, 2, false, 15, 583, kScoreShortLines}},
    // 5: nothing to explain yet
    {4, {523, 190, 637, 250, 4, false, 15, kMessageX, kNoScoreLines}, {}},
    // 6: the player hides a code; from the fourth Duel game the short form
    {1,
     {142, 83, 302, 283, 1, false, 15, kInstructionX, kCodeLines},
     {142, 133, 302, 168, 1, false, 15, kInstructionX, kCodeShortLines}},
    // 7: the hidden code has an empty hole, or No Peg was chosen for it
    {4, {523, 190, 637, 265, 4, false, 15, kMessageX, kCodeRefusedLines}, {}},
    // 8: the player has found the code, nobody had won before
    {4, {523, 190, 637, 260, 2, false, 15, kMessageX, kPlayerWonLines}, {}},
    // 9: the computer has found the player's code; after NO, "Click to Clear"
    {4,
     {523, 190, 637, 320, 2, false, 15, kMessageX, kComputerWonLines},
     {523, 190, 637, 218, 2, false, 15, kMessageX, kClickToClearLines}},
    // 10: STOP Game clicked during a game
    {4, {523, 190, 637, 275, 2, false, 15, kMessageX, kStoppedLines}, {}},
    // 11: the tenth row is used, nobody has won
    {4, {523, 190, 637, 270, 4, false, 15, kMessageX, kOutOfRowsLines}, {}},
    // 12: the tenth row is used after the computer had won
    {4, {523, 190, 637, 275, 4, false, 15, kMessageX, kNoMoreTurnsLines}, {}},
    // 13: the player has found the code after the computer had won
    {4, {523, 190, 637, 275, 2, false, 15, kMessageX, kFinallyLines}, {}},
};

std::string WithRowNumber(const char* text) {
  std::string line = text;
  auto mark = line.find('#');
  if (mark != std::string::npos) line.replace(mark, 1, std::to_string(CurrentRow));
  return line;
}

}  // namespace

const MessageKindEntry WaitNotice = {4, {523, 190, 637, 245, 7, false, 14, kMessageX, kWaitLines}, {}};

const MessageKindEntry* MessageKindOf(int16_t kind) {
  if (kind < 1 || kind > 13) return nullptr;
  return &kKinds[kind - 1];
}

void DrawMessageBox(const MessageBox& box) {
  DrawBevelBox(box.x1, box.y1, box.x2, box.y2, 3, 8, 6, box.fill, box.raised);
  gfx::SetColor(box.text_color);
  for (const MessageLine& line : box.lines) gfx::OutTextXY(box.text_x, line.y, WithRowNumber(line.text));
  if (plat::IsListened()) {
    std::string text;
    for (const MessageLine& line : box.lines) text += WithRowNumber(line.text) + "\n";
    plat::Tell(plat::Told::Message, text);
  }
}
