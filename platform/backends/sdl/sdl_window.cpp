// The window: opened at the scale that fits, kept within the largest scale
// when resized, full screen on Alt+Enter or F11, and the error report's box.
#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/backends/backend.h"
#include "platform/backends/sdl/sdl_backend.h"
#include "platform/backends/sdl/sdl_settings.h"
#include "platform/backends/sdl/sdl_x11.h"
#include "platform/backends/sdl/window_icon.h"
#include "platform/clock/clock.h"

namespace {

// No scale needs a larger window; a larger one (a window system may allow
// 32767 x 32767) would be a picture buffer of gigabytes, past what SDL can
// count in its ints.
constexpr int kMaxScale = sdlset::kMaxScale;
constexpr int kMaxWindowW = letterbox::kUnitWidth * kMaxScale;
constexpr int kMaxWindowH = letterbox::kUnitHeight * kMaxScale;

SDL_Window* g_window = nullptr;
// Drawn by the program into the window's own pixels (the usual way), or,
// when a render driver is asked for by name (SDL_RENDER_DRIVER), through
// SDL's renderer, a whole frame at a time.
SDL_Renderer* g_renderer = nullptr;
SDL_Texture* g_texture = nullptr;

// The window's size as the window system has it. SDL's own idea can differ:
// asked for full screen on an X server without a window manager, SDL takes
// the window to be the size of the screen while nobody has resized it.
int g_real_w = 0, g_real_h = 0;
bool g_check_size = false;
letterbox::Fit g_fit = letterbox::Fit::kWholeScale;
int g_opened_scale = 0;

void UpdateRealSize() {
  int x = 0, y = 0, w = 0, h = 0;
  if (!sdlx11::QueryRealWindow(g_window, x, y, w, h)) SDL_GetWindowSize(g_window, &w, &h);
  g_real_w = w;
  g_real_h = h;
}

int SDLCALL WatchWindowEvents(void*, SDL_Event* event) {
  if (event->type == SDL_WINDOWEVENT) {
    switch (event->window.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_RESIZED:
        g_real_w = event->window.data1;
        g_real_h = event->window.data2;
        g_check_size = true;
        sdlbk::RedrawWhole();
        break;
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
        sdlbk::RedrawWhole();
        break;
      default:
        break;
    }
  } else if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET) {
    sdlbk::RedrawWhole();
  }
  return 1;
}

// CODEFERRET_SCALE, or the largest whole multiple of 640 x 480 that fits the
// desktop's usable area.
void Complain(const sdlset::Choice& choice) {
  if (!choice.complaint.empty()) std::fprintf(stderr, "codeferret: %s\n", choice.complaint.c_str());
}

// CODEFERRET_SCALE, or the largest whole multiple of 640 x 480 that fits the
// desktop's usable area; a scale the desktop cannot hold comes down to that.
int StartScale() {
  SDL_Rect usable;
  bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0;
  int fitting = known ? letterbox::FittingScale(usable.w, usable.h) : 1;
  if (fitting > kMaxScale) fitting = kMaxScale;
  const char* asked = std::getenv("CODEFERRET_SCALE");
  int remembered = sdlbk::StoredPrefs().scale;
  if ((!asked || !*asked) && remembered > 0) {
    // A scale remembered from a larger desktop quietly comes down to this one's.
    return known && remembered > fitting ? fitting : remembered;
  }
  sdlset::Choice scale = sdlset::ParseScale(asked, fitting);
  Complain(scale);
  if (!known) return scale.value;
  sdlset::Choice held = sdlset::FitScaleToDesktop(scale.value, usable.w, usable.h, fitting);
  Complain(held);
  return held.value;
}

void DestroyWindow() {
  sdlx11::CloseDirect();
  sdlbk::ForgetPresented();
  if (g_texture) SDL_DestroyTexture(g_texture);
  if (g_renderer) SDL_DestroyRenderer(g_renderer);
  if (g_window) SDL_DestroyWindow(g_window);
  g_texture = nullptr;
  g_renderer = nullptr;
  g_window = nullptr;
}

// SDL unloads the GL libraries when it quits, and a GL driver keeps memory
// in a global of its own that nobody frees: once unloaded, the leak checker
// of the sanitizer build counts it as lost. Kept loaded to the end of the
// process, the driver's memory stays reachable.
void KeepGlDriverLoaded() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const char* name = info->dlpi_name;
        if (name &&
            (std::strstr(name, "libGL") || std::strstr(name, "_dri.so") || std::strstr(name, "libEGL")))
          dlopen(name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

// The whole scale the player has sized the window to, kept for the next run.
void RememberScale() {
  if ((SDL_GetWindowFlags(g_window) & SDL_WINDOW_FULLSCREEN) != 0 || g_real_w <= 0 || g_real_h <= 0) return;
  int scale = letterbox::FittingScale(g_real_w, g_real_h);
  if (scale > kMaxScale) scale = kMaxScale;
  // Not yet resized to another whole scale: the scale it opened at may be a
  // variable's, which the file does not take.
  if (scale == g_opened_scale) return;
  g_opened_scale = scale;
  prefs::WindowPrefs p = sdlbk::StoredPrefs();
  p.scale = scale;
  sdlbk::ChangeStoredPrefs(p);
}

bool OpenWindow() {
  sdlset::Choice fit = sdlset::ParseFit(std::getenv("CODEFERRET_FIT"));
  Complain(fit);
  bool fill = fit.value >= 0 ? fit.value == 1 : sdlbk::StoredPrefs().fill;
  g_fit = fill ? letterbox::Fit::kFill : letterbox::Fit::kWholeScale;
  int scale = StartScale();
  g_opened_scale = scale;
  // The CPU draws the window's pixels itself (for X, in memory shared with
  // the server), and only what changed: a GPU pipeline, or GL emulated in
  // software where there is no GPU, would cost a whole frame for every
  // pointer move and some 100 MB of libraries. SDL_RENDER_DRIVER in the
  // environment still chooses SDL's renderer, and SDL_FRAMEBUFFER_ACCELERATION
  // how SDL shows the pixels.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  const char* driver = std::getenv("SDL_RENDER_DRIVER");
  bool renderer = driver && *driver;
  // SDL's GL renderers want a GL window; handed a plain one, they destroy it
  // and open another, so the window would blink away and come back.
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (renderer && std::strcmp(driver, "opengl") == 0) flags |= SDL_WINDOW_OPENGL;
  g_window = SDL_CreateWindow("Codeferret", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              letterbox::kUnitWidth * scale, letterbox::kUnitHeight * scale, flags);
  if (!g_window) return false;
  // The icon the menu shows too: a row of the board, scored.
  static uint32_t icon_pixels[sdlicon::kSize * sdlicon::kSize];
  std::memcpy(icon_pixels, sdlicon::kPixels, sizeof icon_pixels);
  if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(icon_pixels, sdlicon::kSize, sdlicon::kSize, 32,
                                                             sdlicon::kSize * 4, SDL_PIXELFORMAT_ARGB8888)) {
    SDL_SetWindowIcon(g_window, icon);
    SDL_FreeSurface(icon);
  }
  SDL_SetWindowMinimumSize(g_window, letterbox::kUnitWidth / 4, letterbox::kUnitHeight / 4);
  SDL_SetWindowMaximumSize(g_window, kMaxWindowW, kMaxWindowH);
  UpdateRealSize();
  SDL_AddEventWatch(WatchWindowEvents, nullptr);
  if (!renderer) return true;
  // No vsync: a present that waited for the monitor would stretch the
  // program's short delays.
  g_renderer = SDL_CreateRenderer(g_window, -1, 0);
  if (!g_renderer) g_renderer = SDL_CreateRenderer(g_window, -1, SDL_RENDERER_SOFTWARE);
  if (!g_renderer) return false;
  g_texture = SDL_CreateTexture(g_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                letterbox::kScreenWidth, letterbox::kScreenHeight);
  KeepGlDriverLoaded();
  return g_texture != nullptr;
}

}  // namespace

namespace sdlbk {

SDL_Window* Window() { return g_window; }
SDL_Renderer* Renderer() { return g_renderer; }
SDL_Texture* Texture() { return g_texture; }

letterbox::Fit WindowFit() { return g_fit; }

void RealWindowSize(int& w, int& h) {
  w = g_real_w;
  h = g_real_h;
}

letterbox::Rect PictureInWindow() {
  if (!g_window) return letterbox::Rect{0, 0, 0, 0};
  if (g_real_w <= 0 || g_real_h <= 0) UpdateRealSize();
  return letterbox::PictureRect(g_real_w, g_real_h, g_fit);
}

// A window made larger than any scale needs goes back to the largest.
void KeepWindowSizeInBounds() {
  if (!g_check_size || !g_window) return;
  g_check_size = false;
  UpdateRealSize();
  RememberScale();
  if (g_real_w > kMaxWindowW || g_real_h > kMaxWindowH) {
    SDL_SetWindowSize(g_window, std::min(g_real_w, kMaxWindowW), std::min(g_real_h, kMaxWindowH));
    sdlx11::MatchWindowToSdl(g_window);
    UpdateRealSize();
  }
  RedrawWhole();
}

void ToggleFullScreen() {
  if (!g_window) return;
  // Where the window was before full screen, to go back to when nobody else
  // puts it back (no window manager).
  static SDL_Rect windowed{0, 0, 0, 0};
  bool full = (SDL_GetWindowFlags(g_window) & SDL_WINDOW_FULLSCREEN) != 0;
  if (!full) {
    if (!sdlx11::QueryRealWindow(g_window, windowed.x, windowed.y, windowed.w, windowed.h))
      windowed = SDL_Rect{0, 0, 0, 0};
    SDL_SetWindowFullscreen(g_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    sdlx11::MatchWindowToSdl(g_window);
  } else {
    SDL_SetWindowFullscreen(g_window, 0);
    int x = 0, y = 0, w = 0, h = 0;
    if (windowed.w > 0 && sdlx11::QueryRealWindow(g_window, x, y, w, h) &&
        (w != windowed.w || h != windowed.h)) {
      SDL_SetWindowSize(g_window, windowed.w, windowed.h);
      SDL_SetWindowPosition(g_window, windowed.x, windowed.y);
      sdlx11::MatchWindowToSdl(g_window);
    }
  }
  UpdateRealSize();
  RedrawWhole();
  plat::MarkScreenChanged();
  prefs::WindowPrefs p = StoredPrefs();
  p.full_screen = !full;
  ChangeStoredPrefs(p);
}

void CloseDisplay() {
  ReportPresentCost();
  CloseAudio();
  if (g_window) SDL_DelEventWatch(WatchWindowEvents, nullptr);
  DestroyWindow();
  SDL_Quit();
}

}  // namespace sdlbk

namespace backend {

bool OpenDisplay() {
  if (g_window) return true;
  SDL_SetHint(SDL_HINT_APP_NAME, "Codeferret");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // A game that sits waiting for a click must not keep the screen saver away.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The click that focuses the window counts as a click, as on a DOS screen.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::string why = sdlset::NoDisplayReport(SDL_GetError(), std::getenv("DISPLAY"),
                                              std::getenv("WAYLAND_DISPLAY"), std::getenv("SDL_VIDEODRIVER"));
    std::fprintf(stderr, "codeferret: %s\n", why.c_str());
    return false;
  }
  sdlbk::CatchSignals();
  // With no display SDL falls back to drivers that show nothing; a game that
  // nobody can see is no display at all, unless they were asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  if (invisible && !std::getenv("SDL_VIDEODRIVER")) {
    std::string why = sdlset::NoDisplayReport("", std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
    std::fprintf(stderr, "codeferret: %s\n", why.c_str());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  if (!OpenWindow()) {
    std::fprintf(stderr, "codeferret: no window (%s)\n", SDL_GetError());
    DestroyWindow();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  if (sdlbk::StoredPrefs().full_screen) sdlbk::ToggleFullScreen();
  // The driver's arrow is drawn into the frame; the system's would be a second one.
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  return true;
}

// The player may have started the game from a menu and sees no terminal.
void ReportError(const std::string& report) {
  std::fprintf(stderr, "%s\n", report.c_str());
  // The box runs a loop of its own that no signal ends: one now ends the
  // process at once, with its status.
  sdlbk::SetSignalsEndAtOnce(true);
  // Without a parent when the window system will not lend the window.
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Codeferret", report.c_str(), g_window) != 0 &&
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Codeferret", report.c_str(), nullptr) != 0)
    std::fprintf(stderr, "(no message box: %s)\n", SDL_GetError());
  sdlbk::SetSignalsEndAtOnce(false);
}

}  // namespace backend
