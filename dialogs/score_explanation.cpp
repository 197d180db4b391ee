#include "dialogs/score_explanation.h"

#include "dialogs/message_frame.h"
#include "draw/board.h"
#include "game/state.h"
#include "input/pointer.h"
#include "input/screen_places.h"
#include "platform/graphics/graph.h"

void ShowScoreExplanation() {
  BeginMessage(MessageScoreExplained);
  ScoreHelpCount = static_cast<int16_t>(ScoreHelpCount + 1);
  const MessageKindEntry* kind = MessageKindOf(MessageScoreExplained);
  DrawMessageBox(ScoreHelpCount < 4 ? kind->box : kind->second_box);
  WaitForClick();
  MovePointerTo(kOnOk.x, kOnOk.y);
  ShowPointer();
}

// The pointer is not moved.
void ShowNoScoreYet() {
  BeginMessage(MessageNoScoreYet);
  DrawMessageBox(MessageKindOf(MessageNoScoreYet)->box);
  WaitForClick();
  ShowPointer();
}

// The colours are exclusive-or masks: what shows along a line depends on what
// lies under it. The code pegs' ends are their hole centres, without the
// 3 px drop at which row 11's pegs are drawn.
void DrawMatchLines() {
  gfx::SetWriteMode(gfx::XORPut);
  int n = MatchPairs.count;
  HidePointer();
  for (int k = 1; k <= n; ++k) {
    const MatchPair& pair = MatchPairs.pairs[k];
    int16_t x1, y1, x2, y2;
    PegPosition(ComputerBoardOrigin.x, ComputerBoardOrigin.y, static_cast<int16_t>(CurrentRow - 1),
                pair.guess_hole, x1, y1);
    PegPosition(ComputerBoardOrigin.x, ComputerBoardOrigin.y, HiddenCodeRow, pair.code_hole, x2, y2);
    if (pair.guess_hole == pair.code_hole) {
      gfx::SetColor(6);
      gfx::SetLineStyle(gfx::SolidLn, 0, gfx::ThickWidth);
    } else {
      gfx::SetColor(15);
      gfx::SetLineStyle(gfx::DottedLn, 0, gfx::NormWidth);
    }
    gfx::Line(x1, y1, x2, y2);
  }
  ShowPointer();
  gfx::SetWriteMode(gfx::CopyPut);
  gfx::SetLineStyle(gfx::SolidLn, 0, gfx::NormWidth);
}
