// What each backend (SDL2 window, headless) provides to the platform layer.
// Exactly one backend is linked into a program. Nothing here is for the game.
#pragma once

#include <cstdint>
#include <string>

namespace backend {

// Called by InitGraph: false when there is no display to draw on.
bool OpenDisplay();

// Real clock of the backend in ms (virtual in the headless one).
int64_t RealNowMs();

// Moves host input into the keyboard buffer and the mouse driver. May call
// rtl::Halt(0) when the window is closed.
void PumpEvents();

// Shows the composed frame: the visual page (or the text screen once graphics
// are closed) with the driver's cursor on top.
void Present();

// Blocks until host input arrives or deadline_ms (real clock) has come.
void BlockUntil(int64_t deadline_ms);

// Speaker: a tone (0 = silence) starting at the program clock's time_ms.
void SetTone(int freq_hz, int64_t time_ms);
// Whether a change of tone at the program clock's time_ms, made now, still
// comes before the sound device has played that far: tones are laid a
// little ahead of what the device plays.
bool ToneStillInTime(int64_t time_ms);

// A run-time error the player must read before the program ends: written to
// standard error, and shown where a player who started the game from a menu
// sees it (a message box in the window).
void ReportError(const std::string& report);

// A program run starts or ends (reset per-run state, flush audio).
void BeginRun();
void EndRun();

}  // namespace backend
