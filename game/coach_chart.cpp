/*
 * Paints the reviews into a buffer of 0xRRGGBB pixels, one panel of fixed height below another.
 * DrawCoachChart sizes and whitens the buffer, then hands it to DrawPanel through a Canvas, which
 * drops points outside the picture so that lines and text need no clipping of their own. Within a
 * panel the grid and axes come first and the curves last, so the curves lie on top.
 */
#include "game/coach_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// One panel a game: its title and legend, then the plot with its axes'
// names; text in the game's own 8 x 8 characters.
constexpr int kWidth = 640, kPanel = 300;
// Margins around the plot inside a panel, which leave it 640 - 64 - 24 = 552 pixels wide and 300 -
// 70 - 52 = 178 high.
constexpr int kLeft = 64, kRight = 24, kPlotTop = 70, kPlotBottom = 52;
constexpr uint32_t kWhite = 0xffffff, kGrid = 0xdddddd, kInk = 0x000000, kDim = 0x555555;
constexpr uint32_t kPlayer = 0x1f5fd0, kExpert = 0xe07000;

// Draws into the caller's buffer, which must already hold kWidth * height pixels, since Dot writes
// by index.
struct Canvas {
  std::vector<uint32_t>& rgb;
  int height;
  Glyph8x8 glyph_of;
  void Dot(int x, int y, uint32_t c) {
    if (x >= 0 && x < kWidth && y >= 0 && y < height) rgb[static_cast<std::size_t>(y * kWidth + x)] = c;
  }
  void Line(int x0, int y0, int x1, int y1, uint32_t c, int thick = 1) {
    // One step per pixel of the longer direction leaves no gaps: from (0, 0) to (4, 2) y runs 0,
    // 0, 1, 1, 2. A line of no length has 0 steps, hence the guard against dividing by it.
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int s = 0; s <= steps; ++s) {
      const int x = steps ? x0 + (x1 - x0) * s / steps : x0, y = steps ? y0 + (y1 - y0) * s / steps : y0;
      for (int dx = 0; dx < thick; ++dx)
        for (int dy = 0; dy < thick; ++dy) Dot(x + dx - thick / 2, y + dy - thick / 2, c);
    }
  }
  // Text with its top left at (x, y); the width it took.
  int Text(const std::string& text, int x, int y, uint32_t c) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      // The cast keeps characters above 127 from turning negative where char is signed.
      const uint8_t* glyph = glyph_of(static_cast<uint8_t>(text[i]));
      for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
          if (glyph[row] & (0x80 >> col)) Dot(x + 8 * static_cast<int>(i) + col, y + row, c);
    }
    return 8 * static_cast<int>(text.size());
  }
  void TextRightAt(const std::string& text, int right_x, int y, uint32_t c) {
    Text(text, right_x - 8 * static_cast<int>(text.size()), y, c);
  }
};

void DrawPanel(Canvas& canvas, const GameReview& g, int number, int top) {
  const int total = CodeTotal(g.space);
  const bool expert = !g.expert_left.empty();
  // The longer of the two games sets the width of the scale; at least 1, because x_of divides by
  // it.
  const int rows = std::max<int>(
      1, std::max<int>(static_cast<int>(g.rows.size()), static_cast<int>(g.expert_left.size())));
  const int plot_top = top + kPlotTop, plot_bottom = top + kPanel - kPlotBottom;
  const int plot_w = kWidth - kLeft - kRight, plot_h = plot_bottom - plot_top;
  const double top_log = std::log10(static_cast<double>(total));
  auto x_of = [&](int row) { return kLeft + plot_w * row / rows; };
  // A logarithmic height: all codes left is the top, one is the bottom. With 1296 in total, 36
  // left lies halfway, 89 pixels up. Zero has no logarithm and is drawn like one.
  auto y_of = [&](int left) {
    const double l = left > 0 ? std::log10(static_cast<double>(left)) : 0.0;
    return plot_bottom - static_cast<int>(plot_h * l / top_log + 0.5);
  };

  canvas.Text("Game " + std::to_string(number) + ": codes still possible after each row (" +
                  (g.duel ? "Duel, " : "Solo, ") + std::to_string(g.space.holes) + " holes, " +
                  std::to_string(g.space.colors) + " colours)",
              8, top + 10, kInk);
  int x = 8 + canvas.Text("Legend:", 8, top + 28, kInk) + 12;
  canvas.Line(x, top + 31, x + 24, top + 31, kPlayer, 3);
  x += 32 + canvas.Text("you", x + 32, top + 28, kInk) + 24;
  if (expert) {
    canvas.Line(x, top + 31, x + 24, top + 31, kExpert, 3);
    canvas.Text("the expert, on the same code", x + 32, top + 28, kInk);
  }
  canvas.Text("codes left", 8, plot_top - 22, kDim);

  // The start's true count on top; each power of ten below it that has room.
  canvas.Line(kLeft, y_of(total), kLeft + plot_w, y_of(total), kGrid);
  canvas.TextRightAt(std::to_string(total), kLeft - 6, y_of(total) - 4, kInk);
  for (int power = 1; power < total; power *= 10) {
    canvas.Line(kLeft, y_of(power), kLeft + plot_w, y_of(power), kGrid);
    // Labels are 8 pixels high, so one too near the total's is left out and just its line drawn.
    // With 1296 codes, 1000 lies 6 pixels below the top and goes unlabelled, while 100 lies 64
    // below.
    if (y_of(power) - y_of(total) >= 12)
      canvas.TextRightAt(std::to_string(power), kLeft - 6, y_of(power) - 4, kInk);
  }
  for (int row = 0; row <= rows; ++row) {
    canvas.Line(x_of(row), plot_top, x_of(row), plot_bottom, kGrid);
    const std::string label = std::to_string(row);
    canvas.Text(label, x_of(row) - 4 * static_cast<int>(label.size()), plot_bottom + 8, kInk);
  }
  const std::string axis = "rows played";
  canvas.Text(axis, kLeft + (plot_w - 8 * static_cast<int>(axis.size())) / 2, plot_bottom + 24, kDim);
  canvas.Line(kLeft, plot_top, kLeft, plot_bottom, kInk);
  canvas.Line(kLeft, plot_bottom, kLeft + plot_w, plot_bottom, kInk);

  // Starts at row 0 with all codes possible; left[k] is the count after row k + 1.
  auto curve = [&](const std::vector<int>& left, uint32_t colour) {
    int px = x_of(0), py = y_of(total);
    for (std::size_t k = 0; k < left.size(); ++k) {
      const int cx = x_of(static_cast<int>(k) + 1), cy = y_of(left[k]);
      canvas.Line(px, py, cx, cy, colour, 3);
      px = cx;
      py = cy;
    }
  };
  std::vector<int> player;
  for (const RowReview& r : g.rows) player.push_back(r.after);
  // The expert's curve goes first, so the player's stays visible where the two coincide.
  if (expert) curve(g.expert_left, kExpert);
  curve(player, kPlayer);
}

}  // namespace

void DrawCoachChart(const std::vector<GameReview>& reviews, Glyph8x8 glyph, std::vector<uint32_t>& rgb,
                    int& width, int& height) {
  width = kWidth;
  // Without reviews the picture is still one blank panel, not an empty image.
  height = kPanel * std::max<int>(1, static_cast<int>(reviews.size()));
  rgb.assign(static_cast<std::size_t>(width * height), kWhite);
  Canvas canvas{rgb, height, glyph};
  for (std::size_t i = 0; i < reviews.size(); ++i)
    DrawPanel(canvas, reviews[i], static_cast<int>(i) + 1, static_cast<int>(i) * kPanel);
}
