#include "game/coach_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kWidth = 640, kPanel = 240;
constexpr int kLeft = 50, kRight = 30, kTop = 20, kBottom = 30;
constexpr uint32_t kWhite = 0xffffff, kGrid = 0xdddddd, kAxis = 0x000000;
constexpr uint32_t kPlayer = 0x1f5fd0, kExpert = 0xe07000;

// Digits 0-9 in 3 x 5 cells, row by row, bit 2 the left column.
constexpr uint8_t kDigits[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
                                    {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1},
                                    {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};

struct Canvas {
  std::vector<uint32_t>& rgb;
  int height;
  void Dot(int x, int y, uint32_t c) {
    if (x >= 0 && x < kWidth && y >= 0 && y < height) rgb[static_cast<std::size_t>(y * kWidth + x)] = c;
  }
  void Line(int x0, int y0, int x1, int y1, uint32_t c, int thick = 1) {
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int s = 0; s <= steps; ++s) {
      const int x = steps ? x0 + (x1 - x0) * s / steps : x0, y = steps ? y0 + (y1 - y0) * s / steps : y0;
      for (int dx = 0; dx < thick; ++dx)
        for (int dy = 0; dy < thick; ++dy) Dot(x + dx - thick / 2, y + dy - thick / 2, c);
    }
  }
  // A whole number, 2 px a cell, its right end at x.
  void Number(int value, int right_x, int y, uint32_t c) {
    std::string text = std::to_string(value);
    int x = right_x - static_cast<int>(text.size()) * 8;
    for (char ch : text) {
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
          if (kDigits[ch - '0'][row] & (4 >> col))
            for (int d = 0; d < 4; ++d) Dot(x + 2 * col + d % 2, y + 2 * row + d / 2, c);
      x += 8;
    }
  }
};

void DrawPanel(Canvas& canvas, const GameReview& g, int top) {
  const int total = CodeTotal(g.space);
  const int rows = std::max<int>(static_cast<int>(g.rows.size()), static_cast<int>(g.expert_left.size()));
  const int plot_w = kWidth - kLeft - kRight, plot_h = kPanel - kTop - kBottom;
  const double top_log = std::log10(static_cast<double>(total));
  auto x_of = [&](int row) { return kLeft + (rows ? plot_w * row / rows : 0); };
  auto y_of = [&](int left) {
    const double l = left > 0 ? std::log10(static_cast<double>(left)) : 0.0;
    return top + kTop + plot_h - static_cast<int>(plot_h * l / top_log + 0.5);
  };
  for (int power = 1; power <= total; power *= 10) {
    canvas.Line(kLeft, y_of(power), kLeft + plot_w, y_of(power), kGrid);
    canvas.Number(power, kLeft - 6, y_of(power) - 5, kAxis);
  }
  for (int row = 0; row <= rows; ++row) {
    canvas.Line(x_of(row), top + kTop, x_of(row), top + kTop + plot_h, kGrid);
    canvas.Number(row, x_of(row) + 4, top + kTop + plot_h + 8, kAxis);
  }
  canvas.Line(kLeft, top + kTop, kLeft, top + kTop + plot_h, kAxis);
  canvas.Line(kLeft, top + kTop + plot_h, kLeft + plot_w, top + kTop + plot_h, kAxis);
  auto curve = [&](const std::vector<int>& left, uint32_t colour) {
    int px = x_of(0), py = y_of(total);
    for (std::size_t k = 0; k < left.size(); ++k) {
      const int x = x_of(static_cast<int>(k) + 1), y = y_of(left[k]);
      canvas.Line(px, py, x, y, colour, 3);
      px = x;
      py = y;
    }
  };
  std::vector<int> player;
  for (const RowReview& r : g.rows) player.push_back(r.after);
  curve(g.expert_left, kExpert);
  curve(player, kPlayer);
}

}  // namespace

void DrawCoachChart(const std::vector<GameReview>& reviews, std::vector<uint32_t>& rgb, int& width,
                    int& height) {
  width = kWidth;
  height = kPanel * std::max<int>(1, static_cast<int>(reviews.size()));
  rgb.assign(static_cast<std::size_t>(width * height), kWhite);
  Canvas canvas{rgb, height};
  for (std::size_t i = 0; i < reviews.size(); ++i)
    DrawPanel(canvas, reviews[i], static_cast<int>(i) * kPanel);
}
