// Host input into the keyboard buffer and the mouse driver, and the one
// blocking wait, which sleeps in the event queue until input or the deadline.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <thread>

#include "platform/backends/backend.h"
#include "platform/backends/sdl/sdl_backend.h"
#include "platform/backends/sdl/sdl_replay.h"
#include "platform/clock/clock.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse_driver.h"
#include "platform/recording/recorder.h"
#include "platform/run/runtime.h"

namespace {

using kbd::HostKey;

// Where the driver's cursor was the last time the host pointer put it
// somewhere: when it is elsewhere now, the program moved it (function 4, or a
// range that pulled it in), and the host pointer follows.
constexpr int kNotYet = INT_MIN;
int g_fed_x = kNotYet;
int g_fed_y = kNotYet;
// A keypad digit is delivered as its key; the text event the host sends
// after it for the same press must not type the digit a second time.
char g_swallow_text = 0;
// The last block was a wait for input: the look that follows it is too.
bool g_at_input_wait = false;
bool g_just_pumped = false;

const std::chrono::steady_clock::time_point g_clock_start = std::chrono::steady_clock::now();

HostKey KeyOf(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_RETURN:
      return HostKey::Enter;
    case SDL_SCANCODE_KP_ENTER:
      return HostKey::KeypadEnter;
    case SDL_SCANCODE_ESCAPE:
      return HostKey::Escape;
    case SDL_SCANCODE_UP:
      return HostKey::Up;
    case SDL_SCANCODE_DOWN:
      return HostKey::Down;
    case SDL_SCANCODE_LEFT:
      return HostKey::Left;
    case SDL_SCANCODE_RIGHT:
      return HostKey::Right;
    case SDL_SCANCODE_HOME:
      return HostKey::Home;
    case SDL_SCANCODE_END:
      return HostKey::End;
    case SDL_SCANCODE_PAGEUP:
      return HostKey::PageUp;
    case SDL_SCANCODE_PAGEDOWN:
      return HostKey::PageDown;
    case SDL_SCANCODE_INSERT:
      return HostKey::Insert;
    case SDL_SCANCODE_DELETE:
      return HostKey::Delete;
    case SDL_SCANCODE_F1:
      return HostKey::F1;
    case SDL_SCANCODE_F2:
      return HostKey::F2;
    case SDL_SCANCODE_F3:
      return HostKey::F3;
    case SDL_SCANCODE_F4:
      return HostKey::F4;
    case SDL_SCANCODE_F5:
      return HostKey::F5;
    case SDL_SCANCODE_F6:
      return HostKey::F6;
    case SDL_SCANCODE_F7:
      return HostKey::F7;
    case SDL_SCANCODE_F8:
      return HostKey::F8;
    case SDL_SCANCODE_F9:
      return HostKey::F9;
    case SDL_SCANCODE_F10:
      return HostKey::F10;
    case SDL_SCANCODE_KP_0:
      return HostKey::Keypad0;
    case SDL_SCANCODE_KP_1:
      return HostKey::Keypad1;
    case SDL_SCANCODE_KP_2:
      return HostKey::Keypad2;
    case SDL_SCANCODE_KP_3:
      return HostKey::Keypad3;
    case SDL_SCANCODE_KP_4:
      return HostKey::Keypad4;
    case SDL_SCANCODE_KP_5:
      return HostKey::Keypad5;
    case SDL_SCANCODE_KP_6:
      return HostKey::Keypad6;
    case SDL_SCANCODE_KP_7:
      return HostKey::Keypad7;
    case SDL_SCANCODE_KP_8:
      return HostKey::Keypad8;
    case SDL_SCANCODE_KP_9:
      return HostKey::Keypad9;
    case SDL_SCANCODE_BACKSPACE:
      return HostKey::Backspace;
    case SDL_SCANCODE_TAB:
      return HostKey::Tab;
    default:
      return HostKey::None;
  }
}

char KeypadDigitOf(SDL_Scancode code) {
  if (code == SDL_SCANCODE_KP_0) return '0';
  if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9)
    return static_cast<char>('1' + (code - SDL_SCANCODE_KP_1));
  return 0;
}

void HandleKeyDown(const SDL_KeyboardEvent& key) {
  SDL_Scancode code = key.keysym.scancode;
  bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
  bool num_lock = (key.keysym.mod & KMOD_NUM) != 0;
  g_swallow_text = 0;
  // The window's own keys, not the game's.
  if (code == SDL_SCANCODE_F11 || (alt && (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER))) {
    if (key.repeat == 0) sdlbk::ToggleFullScreen();
    return;
  }
  if (code == SDL_SCANCODE_F2) {
    if (key.repeat == 0) sdlbk::ToggleMarks();
    return;
  }
  // With Num Lock off the keypad's full stop is its Del key; with it on the
  // text event brings the character.
  if (code == SDL_SCANCODE_KP_PERIOD) {
    if (num_lock != shift) return;
    kbd::PushKey(HostKey::Delete, shift, num_lock);
    g_swallow_text = '.';
    return;
  }
  HostKey host = KeyOf(code);
  if (host == HostKey::None) return;
  kbd::PushKey(host, shift, num_lock);
  g_swallow_text = KeypadDigitOf(code);
}

void HandleText(const char* text) {
  if (g_swallow_text != 0 && text[0] == g_swallow_text && text[1] == 0) {
    g_swallow_text = 0;
    return;
  }
  g_swallow_text = 0;
  // Plain ASCII only: the game reads nothing else.
  for (const char* p = text; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c >= 32 && c < 127) kbd::PushChar(c);
  }
}

void FeedPointer(int window_x, int window_y) {
  int sx = 0, sy = 0;
  letterbox::WindowToScreen(sdlbk::PictureInWindow(), window_x, window_y, sx, sy);
  mouse::driver::HostMoveTo(sx, sy);
  g_fed_x = mouse::driver::X();
  g_fed_y = mouse::driver::Y();
}

int ButtonOf(Uint8 sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

// The program moved the driver's cursor itself: put the host pointer under
// it, so that the next motion starts from what the player sees. Motion still
// queued from before would drag the cursor back, so it is dropped.
void FollowDriverCursor() {
  int x = mouse::driver::X(), y = mouse::driver::Y();
  if (g_fed_x == kNotYet) {
    // Where a freshly reset driver puts its cursor is no reason to take the
    // player's pointer away from where it is.
    g_fed_x = x;
    g_fed_y = y;
    return;
  }
  if (x == g_fed_x && y == g_fed_y) return;
  g_fed_x = x;
  g_fed_y = y;
  SDL_Window* window = sdlbk::Window();
  // Only a pointer that is over the window is ours to move.
  if (!window || SDL_GetMouseFocus() != window) return;
  SDL_FlushEvent(SDL_MOUSEMOTION);
  int wx = 0, wy = 0;
  letterbox::ScreenToWindow(sdlbk::PictureInWindow(), x, y, wx, wy);
  SDL_WarpMouseInWindow(window, wx, wy);
}

void HandleEvent(const SDL_Event& event) {
  sdlbk::NoteInputTaken(event);
  if (sdlbk::ReplayTakesEvent(event)) return;
  switch (event.type) {
    case SDL_QUIT:
      // Closing the window ends the program at once, as a normal end; a
      // signal ends it the same way, with 128 + its number.
      rtl::Halt(sdlbk::QuitStatus());
    case SDL_KEYDOWN:
      HandleKeyDown(event.key);
      break;
    case SDL_TEXTINPUT:
      HandleText(event.text.text);
      break;
    case SDL_MOUSEMOTION:
      FeedPointer(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int button = ButtonOf(event.button.button);
      if (button < 0) break;
      FeedPointer(event.button.x, event.button.y);
      mouse::driver::HostButton(button, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        plat::MarkScreenChanged();
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      plat::MarkScreenChanged();
      break;
    default:
      break;
  }
}

}  // namespace

namespace sdlbk {

void ResetInput() {
  g_fed_x = kNotYet;
  g_fed_y = kNotYet;
  g_swallow_text = 0;
}

}  // namespace sdlbk

namespace backend {

int64_t RealNowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               g_clock_start)
      .count();
}

void PumpEvents() {
  if (!sdlbk::Window()) return;
  bool at_input_wait = g_at_input_wait;
  g_at_input_wait = false;
  rec::NotePoll(at_input_wait);
  if (rec::TakeNewWriteError() && sdlbk::RecordingAsked()) {
    // Once: the game goes on unrecorded. A player who started from the menu
    // has no terminal, so the window's title says it too.
    std::fprintf(stderr, "codeferret: %s; recording stopped, the game goes on\n", rec::WriteError().c_str());
    SDL_SetWindowTitle(sdlbk::Window(), "Codeferret (recording stopped: the record file cannot be written)");
  }
  if (!g_just_pumped) SDL_PumpEvents();
  g_just_pumped = false;
  if (sdlbk::Replaying()) {
    sdlbk::PumpReplay(at_input_wait);
  } else {
    FollowDriverCursor();
  }
  // One pump, then the queue: every SDL_PollEvent would pump the window
  // system's connection again, a dozen reads for each pointer move.
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) HandleEvent(event);
}

void BlockUntil(int64_t deadline_ms) {
  if (!sdlbk::Window()) {
    // Nothing can arrive without a window; only time passes.
    int64_t wait_ms = deadline_ms == plat::kForever ? 1000 : deadline_ms - RealNowMs();
    if (wait_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(wait_ms));
    return;
  }
  g_at_input_wait = deadline_ms == plat::kForever;
  if (g_at_input_wait) sdlbk::TraceInputWait(RealNowMs());
  if (sdlbk::Replaying()) deadline_ms = std::min(deadline_ms, sdlbk::ReplayWakeMs(g_at_input_wait));
  // A wait that ends with an event has pumped the queue just before.
  if (deadline_ms == plat::kForever) {
    g_just_pumped = SDL_WaitEvent(nullptr) == 1;
    return;
  }
  int64_t wait_ms = deadline_ms - RealNowMs();
  if (wait_ms <= 0) return;
  g_just_pumped = SDL_WaitEventTimeout(nullptr, static_cast<int>(wait_ms < INT_MAX ? wait_ms : INT_MAX)) == 1;
}

}  // namespace backend
