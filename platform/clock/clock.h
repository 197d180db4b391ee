// The program's one clock and its one wait loop. Every wait pumps the host's
// events, presents the screen if it changed, tests its condition, then blocks
// until the next event or its deadline.
#pragma once

#include <cstdint>
#include <functional>

namespace plat {

constexpr int64_t kForever = INT64_MAX;

// The program's clock in ms. A wait that ends at its deadline leaves the clock
// on the deadline, so delays chain without drift and tones are laid end to end.
int64_t NowMs();

// Returns true as soon as ready() holds, false once deadline_ms has come.
bool WaitUntil(const std::function<bool()>& ready, int64_t deadline_ms = kForever);

// Pumps the host's events and shows a changed screen at once, without
// waiting: for pictures that stand only while the program computes.
void PresentNow();

// Something the player sees changed (visual page, palette, driver cursor).
void MarkScreenChanged();
bool ScreenChanged();
// Only the driver's cursor moved: a backend that redraws what changed need
// not look through the picture for changes.
void MarkCursorMoved();
// Counts the changes other than cursor moves.
uint64_t PictureChanges();

// Where the program's clock gave up its schedule and took the real time: a
// timed wait that woke more than the allowed lag late, or running that put
// it that far behind. Each lengthens the tone or pause under way by late_ms.
// The observer (null: none) hears of every one, with the real time.
using ClockSlipObserver = void (*)(int64_t real_ms, int64_t late_ms);
void SetClockSlipObserver(ClockSlipObserver observer);

}  // namespace plat
