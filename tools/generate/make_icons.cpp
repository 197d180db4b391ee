// Draws the desktop icons from the game's own pictures: the program is
// started headless up to its main screen, and a short row of the board is
// put on the screen, three pegs over their score squares (two black, one
// white) on the board's grey, and read back in the screen's colours. That
// picture is written as codeferret.png at 16, 32, 48, 64, 128 and 256
// pixels and as codeferret.svg, in the hicolor layout under OUTDIR, and, when
// HEADER is given, as the window's own icon, a 64 x 64 C++ array:
//
//   make_icons OUTDIR [HEADER]  ->  OUTDIR/16x16/apps/codeferret.png ...
//                                   OUTDIR/scalable/apps/codeferret.svg
//
// The screen's pixels are 350/480 as wide as they are tall on a 4:3 display,
// so the 88 x 64 picture is stretched to a square. Each icon pixel is the
// coverage-weighted mean of the picture pixels under it, so small icons keep
// the pegs' colours and large ones the picture's own blocky pixels.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "draw/board.h"
#include "draw/graphics_startup.h"
#include "flow/startup.h"
#include "game/state.h"
#include "input/pointer.h"
#include "platform/backends/headless/headless.h"
#include "platform/backends/headless/png.h"
#include "platform/devices/keyboard.h"
#include "platform/files/plain_file.h"
#include "platform/graphics/graph.h"
#include "platform/run/program.h"

namespace {

constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};
constexpr int kWindowIconSize = 64;
// 88 screen pixels across and 64 down make a square on the 4:3 monitor.
constexpr int kIconW = 88, kIconH = 64;

struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;  // 0 = transparent
};

// Red, yellow and blue pegs over two black squares and a white one: a row
// of the board, scored, drawn as the main screen draws it.
Picture BoardRowPicture() {
  plat::RunSettings settings;
  plat::StartRun(settings);
  ClearGameState();
  ClearInputState();
  // Two keys typed ahead: one cuts the title short, one leaves it.
  kbd::PushChar('x');
  kbd::PushChar('x');
  GraphicsStartup();
  gfx::SetActivePage(0);
  gfx::SetVisualPage(0);
  gfx::SetViewPort(0, 0, ScreenMaxX, ScreenMaxY, true);
  gfx::ClearDevice();
  // The board's grey inside a black edge, 2 pixels across and 2 lines down.
  gfx::SetFillStyle(gfx::SolidFill, 6);
  gfx::Bar(0, 0, kIconW - 1, kIconH - 1);
  gfx::SetFillStyle(gfx::SolidFill, 7);
  gfx::Bar(2, 2, kIconW - 3, kIconH - 3);
  const int16_t pegs[3] = {1, 6, 3};
  for (int i = 0; i < 3; ++i) gfx::PutImage(2 + 29 * i, 10, PegImages[pegs[i]], gfx::CopyPut);
  const int squares[3] = {6, 6, 15};
  for (int i = 0; i < 3; ++i) {
    gfx::SetFillStyle(gfx::SolidFill, squares[i]);
    // 17 x 13 screen pixels stand square on the monitor.
    gfx::Bar(6 + 29 * i, 38, 6 + 29 * i + 16, 38 + 12);
  }
  std::vector<uint32_t> frame = headless::Frame();
  Picture pic;
  pic.width = kIconW;
  pic.height = kIconH;
  for (int y = 0; y < kIconH; ++y)
    for (int x = 0; x < kIconW; ++x) pic.argb.push_back(0xFF000000u | frame[y * gfx::kScreenWidth + x]);
  plat::FinishRun();
  return pic;
}

// The picture on a size x size square, edge to edge.
std::vector<uint32_t> Scaled(const Picture& peg, int size) {
  const int margin = 0;
  const double inner = size - 2 * margin;
  const double sx = peg.width / inner, sy = peg.height / inner;
  std::vector<uint32_t> out(static_cast<std::size_t>(size) * size, 0);
  for (int oy = margin; oy < size - margin; ++oy)
    for (int ox = margin; ox < size - margin; ++ox) {
      const double x0 = (ox - margin) * sx, x1 = x0 + sx, y0 = (oy - margin) * sy, y1 = y0 + sy;
      double alpha = 0, r = 0, g = 0, b = 0;
      for (int y = static_cast<int>(y0); y < peg.height && y < y1; ++y)
        for (int x = static_cast<int>(x0); x < peg.width && x < x1; ++x) {
          const double w = (std::min<double>(x + 1, x1) - std::max<double>(x, x0)) *
                           (std::min<double>(y + 1, y1) - std::max<double>(y, y0));
          const uint32_t p = peg.argb[y * peg.width + x];
          if (p == 0 || w <= 0) continue;
          alpha += w;
          r += w * (p >> 16 & 0xFF);
          g += w * (p >> 8 & 0xFF);
          b += w * (p & 0xFF);
        }
      if (alpha <= 0) continue;
      auto channel = [&](double sum) { return static_cast<uint32_t>(sum / alpha + 0.5); };
      const auto a = static_cast<uint32_t>(alpha / (sx * sy) * 255 + 0.5);
      out[oy * size + ox] =
          std::min<uint32_t>(a, 255) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
    }
  return out;
}

// One rectangle for each run of a colour along a row of the picture, on a
// square canvas whose margin matches the PNGs'.
std::string Svg(const Picture& peg) {
  const double mx = 0, my = 0;
  std::ostringstream svg;
  svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"" << -mx << ' '
      << -my << ' ' << peg.width + 2 * mx << ' ' << peg.height + 2 * my
      << "\" preserveAspectRatio=\"none\" shape-rendering=\"crispEdges\">\n";
  for (int y = 0; y < peg.height; ++y)
    for (int x = 0; x < peg.width;) {
      const uint32_t p = peg.argb[y * peg.width + x];
      int end = x + 1;
      while (end < peg.width && peg.argb[y * peg.width + end] == p) ++end;
      if (p != 0) {
        char colour[8];
        std::snprintf(colour, sizeof colour, "#%06x", p & 0xFFFFFFu);
        svg << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << end - x << "\" height=\"1\" fill=\""
            << colour << "\"/>\n";
      }
      x = end;
    }
  svg << "</svg>\n";
  return svg.str();
}

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::string why;
  return plainfile::WriteOutput(path.string(), bytes, why);
}

// The window's icon as a C++ header, for SDL_SetWindowIcon.
std::string IconHeader(const std::vector<uint32_t>& argb, int size) {
  std::ostringstream h;
  h << "// The window's icon, 0xAARRGGBB, drawn by tools/make_icons from the game's\n"
    << "// own pictures (a row of the board, scored); renew it with make_icons.\n"
    << "#pragma once\n\n#include <cstdint>\n\nnamespace sdlicon {\n\n"
    << "constexpr int kSize = " << size << ";\n"
    << "inline constexpr uint32_t kPixels[kSize * kSize] = {\n";
  for (int i = 0; i < size * size; ++i) {
    char word[16];
    std::snprintf(word, sizeof word, "0x%08x,", argb[static_cast<std::size_t>(i)]);
    h << (i % 8 == 0 ? "    " : " ") << word << (i % 8 == 7 ? "\n" : "");
  }
  h << "};\n\n}  // namespace sdlicon\n";
  return h.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: make_icons OUTDIR [HEADER]\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  const Picture pic = BoardRowPicture();
  for (int size : kSizes) {
    const std::vector<uint32_t> icon = Scaled(pic, size);
    const std::filesystem::path apps = dir / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(apps, ec);
    std::string why;
    if (ec || !png::Write((apps / "codeferret.png").string(), icon.data(), size, size, why,
                          png::Channels::Rgba, png::Effort::Highest)) {
      std::fprintf(stderr, "make_icons: cannot write %s: %s\n", apps.c_str(),
                   ec ? ec.message().c_str() : why.c_str());
      return 1;
    }
  }
  if (!WriteFile(dir / "scalable" / "apps" / "codeferret.svg", Svg(pic))) {
    std::fprintf(stderr, "make_icons: cannot write the SVG icon\n");
    return 1;
  }
  if (argc == 3 && !WriteFile(argv[2], IconHeader(Scaled(pic, kWindowIconSize), kWindowIconSize))) {
    std::fprintf(stderr, "make_icons: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
