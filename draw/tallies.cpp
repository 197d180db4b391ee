#include "draw/tallies.h"

#include <string>

#include "game/state.h"
#include "platform/graphics/graph.h"

namespace {

std::string RightAligned(int value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < width)
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

}  // namespace

// A panel laid out for the other mode, or not yet drawn (TalliesNotDrawn),
// gets this mode's headings, and both counts start again from zero.
void DrawTallies() {
  int saved_color = gfx::GetColor();
  gfx::SetTextStyle(gfx::DefaultFont, gfx::HorizDir, 1);
  if (RaisedSolo != TalliesMode) {
    gfx::SetFillStyle(gfx::SolidFill, 7);
    gfx::Bar(527, 23, 633, 38);
    gfx::Bar(527, 42, 633, 54);
    TalliesMode = RaisedSolo;
    RightTally = 0;
    LeftTally = 0;
    gfx::SetColor(15);
    gfx::SetLineStyle(gfx::SolidLn, 0, gfx::NormWidth);
    bool duel = InDuel();
    gfx::OutTextXY(580, 33, duel ? "Games Won" : "Games");
    gfx::OutTextXY(580, 49, duel ? "YOU   PC" : "Won Lost");
  }
  gfx::SetFillStyle(gfx::SolidFill, 7);
  gfx::Bar(527, 58, 633, 76);
  gfx::SetColor(15);
  gfx::OutTextXY(563, 65, RightAligned(LeftTally, 3));
  gfx::OutTextXY(593, 65, RightAligned(RightTally, 5));
  gfx::SetColor(saved_color);
}
