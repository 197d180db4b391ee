// A program run with the graphics up in the game's mode (640 x 350, two
// pages), and small helpers to read pixels back as pictures.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/graphics/graph.h"
#include "platform/run/program.h"

// A rectangle, both corners included; empty (x2 < x1) when nothing was found.
struct Box {
  int x1, y1, x2, y2;
  bool operator==(const Box&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "(" << b.x1 << "," << b.y1 << ")-(" << b.x2 << "," << b.y2 << ")";
}

class GraphTest : public testing::Test {
 protected:
  void SetUp() override {
    plat::StartRun(plat::RunSettings{});
    int16_t driver = gfx::Detect;
    int16_t mode = 0;
    gfx::InitGraph(driver, mode, "");
    gfx::SetGraphMode(gfx::VGAMed);
    ASSERT_EQ(gfx::GraphResult(), gfx::grOk);
  }
  void TearDown() override { plat::FinishRun(); }

  // Absolute pixel of the active page.
  static int Px(int x, int y) { return gfx::PagePixels(gfx::ActivePage())[y * gfx::kScreenWidth + x]; }

  // Rows y1..y2 of columns x1..x2, '#' where the pixel has colour ink and
  // '.' elsewhere, one line per row.
  static std::string Picture(int x1, int y1, int x2, int y2, int ink = 15) {
    std::string out;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) out += Px(x, y) == ink ? '#' : '.';
      out += '\n';
    }
    return out;
  }

  static std::string Lines(const std::vector<std::string>& rows) {
    std::string out;
    for (const std::string& r : rows) out += r + '\n';
    return out;
  }

  static std::vector<uint8_t> ActivePage() {
    const uint8_t* p = gfx::PagePixels(gfx::ActivePage());
    return std::vector<uint8_t>(p, p + gfx::kScreenWidth * gfx::kScreenHeight);
  }

  // The box around every pixel not of colour background inside (x1,y1)-(x2,y2).
  static Box InkBox(int x1, int y1, int x2, int y2, int background = 0) {
    Box b{10000, 10000, -1, -1};
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) {
        if (Px(x, y) == background) continue;
        b.x1 = std::min(b.x1, x);
        b.y1 = std::min(b.y1, y);
        b.x2 = std::max(b.x2, x);
        b.y2 = std::max(b.y2, y);
      }
    }
    return b;
  }

  static int Count(int x1, int y1, int x2, int y2, int color) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += Px(x, y) == color;
    return n;
  }
};
