// Bringing the graphics up: the carried driver and fonts, the adapter check,
// mouse or keyboard mode, the peg and cursor pictures, the start values.
#pragma once

#include <cstdint>
#include <string>

#include "game/one_based.h"

extern int16_t ScreenMaxX, ScreenMaxY;
extern OneBased<void*, 9> PegImages;
extern int16_t PegRadiusX, PegRadiusY;
extern int16_t DetectedDriver, DetectedMode, StartupGraphResult;

// Up to the peg pictures, on page 1; the title and the main screen follow
// (GraphicsStartup, flow/startup.h).
void BringUpGraphics();
[[noreturn]] void GraphicsAbort(const std::string& label);
