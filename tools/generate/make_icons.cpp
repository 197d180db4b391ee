// Draws the desktop icons from the game's own peg picture: the program is
// started headless up to its main screen, peg 1 (the red disc with its white
// rim) is put on the screen and read back in the screen's colours, and that
// picture is written as codeferret.png at 16, 32, 48, 64, 128 and 256 pixels
// and as codeferret.svg, in the hicolor layout under OUTDIR:
//
//   make_icons OUTDIR   ->  OUTDIR/16x16/apps/codeferret.png ...
//                           OUTDIR/scalable/apps/codeferret.svg
//
// The screen's pixels are 350/480 as wide as they are tall on a 4:3 display,
// so the 25 x 19 picture is stretched to a square. Colour 0, the corners
// outside the disc, is transparent. Each icon pixel is the coverage-weighted
// mean of the picture pixels under it, so small icons keep the rim and large
// ones keep the picture's own blocky pixels.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "draw/graphics_startup.h"
#include "game/state.h"
#include "input/pointer.h"
#include "platform/graph.h"
#include "platform/headless/headless.h"
#include "platform/headless/png.h"
#include "platform/keyboard.h"
#include "platform/program.h"

namespace {

constexpr int kPeg = 1;
constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};

struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;  // 0 = transparent
};

// Peg kPeg as the main screen shows it.
Picture PegPicture() {
  plat::RunSettings settings;
  plat::StartRun(settings);
  ClearGameState();
  ClearInputState();
  // Two keys typed ahead: one cuts the title short, one leaves it.
  kbd::PushChar('x');
  kbd::PushChar('x');
  GraphicsStartup();
  const auto* image = static_cast<const uint8_t*>(PegImages[kPeg]);
  Picture peg;
  peg.width = (image[0] | image[1] << 8) + 1;
  peg.height = (image[2] | image[3] << 8) + 1;
  gfx::SetActivePage(0);
  gfx::SetVisualPage(0);
  gfx::SetViewPort(0, 0, ScreenMaxX, ScreenMaxY, true);
  gfx::ClearDevice();
  gfx::PutImage(0, 0, PegImages[kPeg], gfx::CopyPut);
  std::vector<uint32_t> frame = headless::Frame();
  for (int y = 0; y < peg.height; ++y)
    for (int x = 0; x < peg.width; ++x) {
      bool background = image[4 + y * peg.width + x] == 0;
      peg.argb.push_back(background ? 0 : 0xFF000000u | frame[y * gfx::kScreenWidth + x]);
    }
  plat::FinishRun();
  return peg;
}

// The picture on a size x size square with a margin of size/16 each side.
std::vector<uint32_t> Scaled(const Picture& peg, int size) {
  const int margin = size / 16;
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

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  PutBigEndian(out, png::Crc32(body.data(), body.size()));
}

// An 8-bit RGBA PNG, its data in stored deflate blocks.
std::vector<uint8_t> EncodeRgba(const std::vector<uint32_t>& argb, int size) {
  std::vector<uint8_t> raw;
  for (int y = 0; y < size; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < size; ++x) {
      const uint32_t p = argb[y * size + x];
      for (int shift : {16, 8, 0, 24}) raw.push_back(static_cast<uint8_t>(p >> shift));
    }
  }
  std::vector<uint8_t> z = {0x78, 0x01};
  for (std::size_t at = 0; at < raw.size();) {
    const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
    z.push_back(at + n == raw.size() ? 1 : 0);
    z.push_back(static_cast<uint8_t>(n));
    z.push_back(static_cast<uint8_t>(n >> 8));
    z.push_back(static_cast<uint8_t>(~n));
    z.push_back(static_cast<uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + at, raw.begin() + at + n);
    at += n;
  }
  PutBigEndian(z, png::Adler32(raw.data(), raw.size()));
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBigEndian(header, size);
  PutBigEndian(header, size);
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", z);
  PutChunk(out, "IEND", {});
  return out;
}

// One rectangle for each run of a colour along a row of the picture, on a
// square canvas whose margin matches the PNGs'.
std::string Svg(const Picture& peg) {
  const double mx = peg.width / 14.0, my = peg.height / 14.0;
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
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icons OUTDIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  const Picture peg = PegPicture();
  for (int size : kSizes) {
    const std::vector<uint8_t> png = EncodeRgba(Scaled(peg, size), size);
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    if (!WriteFile(dir / name / "apps" / "codeferret.png", std::string(png.begin(), png.end()))) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", (dir / name).c_str());
      return 1;
    }
  }
  if (!WriteFile(dir / "scalable" / "apps" / "codeferret.svg", Svg(peg))) {
    std::fprintf(stderr, "make_icons: cannot write the SVG icon\n");
    return 1;
  }
  return 0;
}
