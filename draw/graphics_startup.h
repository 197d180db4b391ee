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

void GraphicsStartup();
[[noreturn]] void GraphicsAbort(const std::string& label);
