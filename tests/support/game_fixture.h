// A program run brought up to the main screen, for tests that then call the
// game's procedures themselves.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw/graphics_startup.h"
#include "flow/startup.h"
#include "game/state.h"
#include "input/pointer.h"
#include "platform/backends/headless/headless.h"
#include "platform/devices/keyboard.h"
#include "platform/graphics/graph.h"
#include "platform/run/program.h"

// Pixel (x, y) of an image buffer: 4-byte header (width-1, height-1), then
// one byte per pixel.
inline int ImageWidth(const void* image) {
  const auto* bytes = static_cast<const uint8_t*>(image);
  return (bytes[0] | bytes[1] << 8) + 1;
}
inline int ImageHeight(const void* image) {
  const auto* bytes = static_cast<const uint8_t*>(image);
  return (bytes[2] | bytes[3] << 8) + 1;
}
inline int ImagePixel(const void* image, int x, int y) {
  return static_cast<const uint8_t*>(image)[4 + y * ImageWidth(image) + x];
}

class GameFixture : public testing::Test {
 protected:
  // Starts a run with these arguments and drives start-up to the main screen.
  void StartGame(std::vector<std::string> args = {}, bool mouse_installed = true) {
    plat::RunSettings settings;
    settings.args = std::move(args);
    settings.mouse_installed = mouse_installed;
    StartPlatform(settings);
    // Two keys typed ahead: the first cuts the title's scattering short after
    // its first peg, the second leaves the title screen.
    kbd::PushChar('x');
    kbd::PushChar('x');
    GraphicsStartup();
    headless::ClearToneLog();
  }

  void StartPlatform(const plat::RunSettings& settings) {
    plat::StartRun(settings);
    started_ = true;
    ClearGameState();
    ClearInputState();
  }

  void TearDown() override {
    if (started_) plat::FinishRun();
  }

  static std::vector<uint8_t> Page(int page = 0) {
    const uint8_t* p = gfx::PagePixels(page);
    return std::vector<uint8_t>(p, p + gfx::kScreenWidth * gfx::kScreenHeight);
  }

  static int Pixel(int x, int y, int page = 0) { return gfx::PagePixels(page)[y * gfx::kScreenWidth + x]; }

 private:
  bool started_ = false;
};
