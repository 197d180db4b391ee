#include "platform/graphics/peg_marks.h"

#include "platform/clock/clock.h"
#include "platform/graphics/graph.h"

namespace plat {

namespace {

// Enough for both boards, the palette and the title's scattered pegs; when
// full, the oldest goes (the title's pegs land on top of older ones).
constexpr int kMaxMarks = 1024;
PegMark g_marks[kMaxMarks];
int g_count = 0;
int g_oldest = 0;
bool g_shown = false;
uint64_t g_changes = 0;

bool OnScreen(const PegMark& m) {
  return m.left >= 0 && m.top >= 0 && m.left + kPegMarkWidth <= gfx::kScreenWidth &&
         m.top + kPegMarkHeight <= gfx::kScreenHeight;
}

bool StillUnder(const PegMark& m, const uint8_t* indices) {
  for (int y = 0; y < kPegMarkHeight; ++y)
    for (int x = 0; x < kPegMarkWidth; ++x)
      if (indices[(m.top + y) * gfx::kScreenWidth + m.left + x] != m.body) return false;
  return true;
}

}  // namespace

void NotePegMark(const PegMark& mark) {
  if (!OnScreen(mark)) return;
  ++g_changes;
  for (int i = 0; i < g_count; ++i) {
    if (g_marks[i].left == mark.left && g_marks[i].top == mark.top) {
      g_marks[i] = mark;
      return;
    }
  }
  if (g_count < kMaxMarks) {
    g_marks[g_count++] = mark;
  } else {
    g_marks[g_oldest] = mark;
    g_oldest = (g_oldest + 1) % kMaxMarks;
  }
}

void ForgetPegMarks() {
  ++g_changes;
  g_count = 0;
  g_oldest = 0;
}

void SetPegMarksShown(bool shown) {
  if (shown == g_shown) return;
  g_shown = shown;
  ++g_changes;
  MarkScreenChanged();
}

bool PegMarksShown() { return g_shown; }

uint64_t PegMarksChanges() { return g_changes; }

void DrawPegMarksInto(uint8_t* indices) {
  if (!g_shown) return;
  // Every box is checked against the page before any mark goes in, so that
  // one mark's ink never hides the peg under the next.
  static bool keep[kMaxMarks];
  for (int i = 0; i < g_count; ++i) keep[i] = StillUnder(g_marks[i], indices);
  for (int i = 0; i < g_count; ++i) {
    if (!keep[i]) continue;
    const PegMark& m = g_marks[i];
    for (int y = 0; y < kPegMarkHeight; ++y)
      for (int x = 0; x < kPegMarkWidth; ++x)
        if (m.rows[y] & (0x40 >> x)) indices[(m.top + y) * gfx::kScreenWidth + m.left + x] = m.ink;
  }
}

}  // namespace plat
