// The window: the composed 640 x 350 frame stretched to 4:3, crisp,
// letterboxed in a window of any size, full screen on Alt+Enter or F11.
#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11) && defined(CODEFERRET_X11)
#include <X11/Xutil.h>
#endif

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/frame.h"
#include "platform/mouse_driver.h"
#include "platform/sdl/frame_blit.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_settings.h"

namespace {

constexpr int kPixels = letterbox::kScreenWidth * letterbox::kScreenHeight;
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
uint32_t g_rgb[kPixels];

// What the window shows now, so that only what changes is drawn again: the
// picture under the cursor, the cursor's square and the colours.
uint8_t g_base_shown[kPixels];
uint8_t g_frame[kPixels];    // the picture with the cursor, as in the window
uint8_t g_scratch[kPixels];  // the text screen, drawn
uint32_t g_shown_palette[16];
blit::Span g_cursor_shown{0, 0, 0, 0};
uint64_t g_picture_changes_drawn = ~uint64_t{0};
bool g_redraw_all = true;
SDL_Surface* g_surface = nullptr;  // the window's pixels as last drawn into
SDL_Surface* g_staging = nullptr;  // 32-bit pixels for a window of another depth
blit::Scaler g_scaler;
int g_drawn_w = -1, g_drawn_h = -1;

// The window's size as the window system has it. SDL's own idea can differ:
// asked for full screen on an X server without a window manager, SDL takes
// the window to be the size of the screen while nobody has resized it.
int g_real_w = 0, g_real_h = 0;
bool g_check_size = false;

bool g_first_frame_shown = false;
// CODEFERRET_TRACE_FIRST_FRAME=1: the first frame's time, and at the end what
// drawing the frames cost.
bool g_trace = false;
int64_t g_presents = 0;
double g_present_total_ms = 0;
double g_present_max_ms = 0;
std::chrono::steady_clock::time_point g_process_start = std::chrono::steady_clock::now();

// The window system's own record of the window, where SDL lets us see it.
bool QueryRealWindow(int& x, int& y, int& w, int& h) {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(CODEFERRET_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (g_window && SDL_GetWindowWMInfo(g_window, &info) && info.subsystem == SDL_SYSWM_X11) {
    XWindowAttributes attrs;
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attrs) == 0) return false;
    ::Window child;
    XTranslateCoordinates(info.info.x11.display, info.info.x11.window, attrs.root, 0, 0, &x, &y, &child);
    w = attrs.width;
    h = attrs.height;
    return true;
  }
#endif
  (void)x, (void)y, (void)w, (void)h;
  return false;
}

// Where no window manager carries out what SDL asked for (full screen and
// back), the program moves and sizes its window itself.
void MatchWindowToSdl() {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(CODEFERRET_X11)
  int x = 0, y = 0, w = 0, h = 0;
  if (!QueryRealWindow(x, y, w, h)) return;
  int want_x = 0, want_y = 0, want_w = 0, want_h = 0;
  SDL_GetWindowPosition(g_window, &want_x, &want_y);
  SDL_GetWindowSize(g_window, &want_w, &want_h);
  if (w == want_w && h == want_h && x == want_x && y == want_y) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(g_window, &info)) return;
  XMoveResizeWindow(info.info.x11.display, info.info.x11.window, want_x, want_y,
                    static_cast<unsigned>(want_w), static_cast<unsigned>(want_h));
  XSync(info.info.x11.display, False);
#endif
}

#if defined(SDL_VIDEO_DRIVER_X11) && defined(CODEFERRET_X11)
// Small changes (a pointer move) go to the X server straight from the
// window's pixels, without SDL's round trip to the server after each update
// that its shared-memory pictures need: the pixels of a plain XPutImage
// travel in the request, so nothing has to wait for the server to take them.
struct DirectX11 {
  Display* display = nullptr;
  ::Window window = 0;
  GC gc = nullptr;
  XImage* image = nullptr;
  SDL_Surface* surface = nullptr;
} g_x11;

void ForgetX11Image() {
  if (g_x11.image) {
    g_x11.image->data = nullptr;  // the pixels are the surface's
    XDestroyImage(g_x11.image);
  }
  g_x11.image = nullptr;
  g_x11.surface = nullptr;
}

void CloseDirectX11() {
  ForgetX11Image();
  if (g_x11.gc) XFreeGC(g_x11.display, g_x11.gc);
  g_x11 = DirectX11{};
}

// An image over the surface's pixels, when they are laid out as the window's
// own; nullptr when SDL is not drawing this window through X.
XImage* X11ImageFor(SDL_Surface* surface) {
  if (g_x11.surface == surface && g_x11.image) return g_x11.image;
  ForgetX11Image();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(g_window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  const char* accel = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  if (accel && *accel != '0' && SDL_strcasecmp(accel, "false") != 0) return nullptr;
  XWindowAttributes attrs;
  if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attrs)) return nullptr;
  if (!g_x11.gc) {
    g_x11.display = info.info.x11.display;
    g_x11.window = info.info.x11.window;
    g_x11.gc = XCreateGC(g_x11.display, g_x11.window, 0, nullptr);
    if (!g_x11.gc) return nullptr;
  }
  XImage* image = XCreateImage(g_x11.display, attrs.visual, static_cast<unsigned>(attrs.depth), ZPixmap, 0,
                               static_cast<char*>(surface->pixels), static_cast<unsigned>(surface->w),
                               static_cast<unsigned>(surface->h), 32, surface->pitch);
  if (!image) return nullptr;
  if (image->bits_per_pixel != 32 || image->red_mask != surface->format->Rmask ||
      image->green_mask != surface->format->Gmask || image->blue_mask != surface->format->Bmask) {
    image->data = nullptr;
    XDestroyImage(image);
    return nullptr;
  }
  g_x11.image = image;
  g_x11.surface = surface;
  return image;
}

bool PutRectsX11(SDL_Surface* surface, const SDL_Rect* rects, int n) {
  XImage* image = X11ImageFor(surface);
  if (!image) return false;
  for (int i = 0; i < n; ++i)
    XPutImage(g_x11.display, g_x11.window, g_x11.gc, image, rects[i].x, rects[i].y, rects[i].x, rects[i].y,
              static_cast<unsigned>(rects[i].w), static_cast<unsigned>(rects[i].h));
  XFlush(g_x11.display);
  return true;
}
#else
void CloseDirectX11() {}
bool PutRectsX11(SDL_Surface*, const SDL_Rect*, int) { return false; }
#endif

void UpdateRealSize() {
  int x = 0, y = 0, w = 0, h = 0;
  if (!QueryRealWindow(x, y, w, h)) SDL_GetWindowSize(g_window, &w, &h);
  g_real_w = w;
  g_real_h = h;
}

// A window made larger than any scale needs goes back to the largest.
void KeepWindowSizeInBounds() {
  if (!g_check_size || !g_window) return;
  g_check_size = false;
  UpdateRealSize();
  if (g_real_w > kMaxWindowW || g_real_h > kMaxWindowH) {
    SDL_SetWindowSize(g_window, std::min(g_real_w, kMaxWindowW), std::min(g_real_h, kMaxWindowH));
    MatchWindowToSdl();
    UpdateRealSize();
  }
  g_redraw_all = true;
}

int SDLCALL WatchWindowEvents(void*, SDL_Event* event) {
  if (event->type == SDL_WINDOWEVENT) {
    switch (event->window.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_RESIZED:
        g_real_w = event->window.data1;
        g_real_h = event->window.data2;
        g_check_size = true;
        g_redraw_all = true;
        break;
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
        g_redraw_all = true;
        break;
      default:
        break;
    }
  } else if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET) {
    g_redraw_all = true;
  }
  return 1;
}

// CODEFERRET_SCALE, or the largest whole multiple of 640 x 480 that fits the
// desktop's usable area.
int StartScale() {
  SDL_Rect usable;
  int fitting = SDL_GetDisplayUsableBounds(0, &usable) == 0 ? letterbox::FittingScale(usable.w, usable.h) : 1;
  if (fitting > kMaxScale) fitting = kMaxScale;
  sdlset::Choice scale = sdlset::ParseScale(std::getenv("CODEFERRET_SCALE"), fitting);
  if (!scale.complaint.empty()) std::fprintf(stderr, "codeferret: %s\n", scale.complaint.c_str());
  return scale.value;
}

void DestroyWindow() {
  CloseDirectX11();
  if (g_staging) SDL_FreeSurface(g_staging);
  if (g_texture) SDL_DestroyTexture(g_texture);
  if (g_renderer) SDL_DestroyRenderer(g_renderer);
  if (g_window) SDL_DestroyWindow(g_window);
  g_staging = nullptr;
  g_texture = nullptr;
  g_renderer = nullptr;
  g_window = nullptr;
  g_surface = nullptr;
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

bool OpenWindow() {
  int scale = StartScale();
  // The CPU draws the window's pixels itself (for X, in memory shared with
  // the server), and only what changed: a GPU pipeline, or GL emulated in
  // software where there is no GPU, would cost a whole frame for every
  // pointer move and some 100 MB of libraries. SDL_RENDER_DRIVER in the
  // environment still chooses SDL's renderer, and SDL_FRAMEBUFFER_ACCELERATION
  // how SDL shows the pixels.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  g_window =
      SDL_CreateWindow("Codeferret", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       letterbox::kUnitWidth * scale, letterbox::kUnitHeight * scale, SDL_WINDOW_RESIZABLE);
  if (!g_window) return false;
  SDL_SetWindowMinimumSize(g_window, letterbox::kUnitWidth / 4, letterbox::kUnitHeight / 4);
  SDL_SetWindowMaximumSize(g_window, kMaxWindowW, kMaxWindowH);
  UpdateRealSize();
  SDL_AddEventWatch(WatchWindowEvents, nullptr);
  const char* driver = std::getenv("SDL_RENDER_DRIVER");
  if (!driver || !*driver) return true;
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

void PresentWithRenderer() {
  plat::ComposeFrameRgb(g_rgb, true);
  SDL_UpdateTexture(g_texture, nullptr, g_rgb, letterbox::kScreenWidth * static_cast<int>(sizeof(uint32_t)));
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(g_renderer, &out_w, &out_h);
  // The part of the output the window really has.
  if (g_real_w > 0 && g_real_h > 0) {
    out_w = std::min(out_w, g_real_w);
    out_h = std::min(out_h, g_real_h);
  }
  letterbox::Rect r = letterbox::PictureRect(out_w, out_h);
  SDL_Rect dst{r.x, r.y, r.w, r.h};
  SDL_SetRenderDrawColor(g_renderer, 0, 0, 0, 255);
  SDL_RenderClear(g_renderer);
  SDL_RenderCopy(g_renderer, g_texture, nullptr, &dst);
  SDL_RenderPresent(g_renderer);
}

// The cursor's square on the screen, clipped; empty when it is hidden.
blit::Span CursorSpan(bool shown, int x, int y) {
  if (!shown) return blit::Span{0, 0, 0, 0};
  return blit::Span{std::clamp(x, 0, blit::kW), std::clamp(y, 0, blit::kH), std::clamp(x + 16, 0, blit::kW),
                    std::clamp(y + 16, 0, blit::kH)};
}

void CopyRect(const uint8_t* from, uint8_t* to, const blit::Span& s) {
  for (int y = s.y0; y < s.y1; ++y)
    std::memcpy(to + y * blit::kW + s.x0, from + y * blit::kW + s.x0, static_cast<size_t>(s.x1 - s.x0));
}

bool Empty(const blit::Span& s) { return s.x0 >= s.x1 || s.y0 >= s.y1; }

void PresentIntoWindow() {
  SDL_Surface* surface = SDL_GetWindowSurface(g_window);
  if (!surface) return;
  int w = std::min(surface->w, g_real_w > 0 ? g_real_w : surface->w);
  int h = std::min(surface->h, g_real_h > 0 ? g_real_h : surface->h);
  bool direct = surface->format->BytesPerPixel == 4;
  if (surface != g_surface || w != g_drawn_w || h != g_drawn_h) {
    g_surface = surface;
    g_drawn_w = w;
    g_drawn_h = h;
    g_scaler.Setup(letterbox::PictureRect(w, h));
    if (g_staging) SDL_FreeSurface(g_staging);
    g_staging = direct
                    ? nullptr
                    : SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGB888);
    if (!direct && !g_staging) return;
    g_redraw_all = true;
  }
  SDL_Surface* target = direct ? surface : g_staging;
  const uint8_t* base = plat::FrameBase(g_scratch);
  uint32_t rgb[16], palette[16];
  plat::FramePaletteRgb(rgb);
  for (int i = 0; i < 16; ++i)
    palette[i] = SDL_MapRGB(target->format, static_cast<Uint8>(rgb[i] >> 16), static_cast<Uint8>(rgb[i] >> 8),
                            static_cast<Uint8>(rgb[i]));
  if (std::memcmp(palette, g_shown_palette, sizeof palette) != 0) g_redraw_all = true;
  blit::Span cursor = CursorSpan(mouse::driver::CursorShown(), mouse::driver::X(), mouse::driver::Y());

  // What changed: the picture under the cursor where it differs from the one
  // shown, and the cursor's old and new squares when it moved.
  constexpr int kMaxSpans = 18;
  blit::Span spans[kMaxSpans];
  int count = 0;
  if (g_redraw_all) {
    spans[count++] = blit::Span{0, 0, blit::kW, blit::kH};
  } else {
    // The picture is looked through only when something other than the cursor changed.
    if (plat::PictureChanges() != g_picture_changes_drawn || base == g_scratch)
      count = blit::ChangedSpans(g_base_shown, base, spans, kMaxSpans - 2);
    bool moved = std::memcmp(&cursor, &g_cursor_shown, sizeof cursor) != 0;
    if (moved && !Empty(g_cursor_shown)) spans[count++] = g_cursor_shown;
    if (moved && !Empty(cursor)) spans[count++] = cursor;
  }
  g_picture_changes_drawn = plat::PictureChanges();
  if (count == 0) return;
  // One rectangle around them all: one request to the window system, which
  // it carries out whole, so nobody sees a frame half drawn.
  for (int i = 1; i < count; ++i) {
    spans[0].x0 = std::min(spans[0].x0, spans[i].x0);
    spans[0].y0 = std::min(spans[0].y0, spans[i].y0);
    spans[0].x1 = std::max(spans[0].x1, spans[i].x1);
    spans[0].y1 = std::max(spans[0].y1, spans[i].y1);
  }
  count = 1;
  for (int i = 0; i < count; ++i) {
    CopyRect(base, g_base_shown, spans[i]);
    CopyRect(base, g_frame, spans[i]);
  }
  // The cursor on top, whole, wherever a change reached under it.
  if (!Empty(cursor)) mouse::driver::DrawCursorInto(g_frame);

  SDL_Rect rects[kMaxSpans];
  int n = 0;
  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  auto* pixels = static_cast<uint32_t*>(target->pixels);
  int pitch_px = target->pitch / 4;
  if (g_redraw_all) {
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    g_scaler.Draw(g_frame, palette, pixels, pitch_px, spans[0]);
    if (w > 0 && h > 0) rects[n++] = SDL_Rect{0, 0, w, h};
  } else {
    for (int i = 0; i < count; ++i) {
      letterbox::Rect r = g_scaler.WindowRect(spans[i]);
      if (r.w <= 0 || r.h <= 0) continue;
      g_scaler.Draw(g_frame, palette, pixels, pitch_px, spans[i]);
      rects[n++] = SDL_Rect{r.x, r.y, r.w, r.h};
    }
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  if (!direct)
    for (int i = 0; i < n; ++i) SDL_BlitSurface(g_staging, &rects[i], surface, &rects[i]);
  // A whole frame through SDL, which sends it through shared memory.
  if (n > 0 && (g_redraw_all || !direct || !PutRectsX11(surface, rects, n)))
    SDL_UpdateWindowSurfaceRects(g_window, rects, n);
  std::memcpy(g_shown_palette, palette, sizeof palette);
  g_cursor_shown = cursor;
  g_redraw_all = false;
}

}  // namespace

namespace sdlbk {

SDL_Window* Window() { return g_window; }

letterbox::Rect PictureInWindow() {
  if (!g_window) return letterbox::Rect{0, 0, 0, 0};
  if (g_real_w <= 0 || g_real_h <= 0) UpdateRealSize();
  return letterbox::PictureRect(g_real_w, g_real_h);
}

void ToggleFullScreen() {
  if (!g_window) return;
  // Where the window was before full screen, to go back to when nobody else
  // puts it back (no window manager).
  static SDL_Rect windowed{0, 0, 0, 0};
  bool full = (SDL_GetWindowFlags(g_window) & SDL_WINDOW_FULLSCREEN) != 0;
  if (!full) {
    if (!QueryRealWindow(windowed.x, windowed.y, windowed.w, windowed.h)) windowed = SDL_Rect{0, 0, 0, 0};
    SDL_SetWindowFullscreen(g_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    MatchWindowToSdl();
  } else {
    SDL_SetWindowFullscreen(g_window, 0);
    int x = 0, y = 0, w = 0, h = 0;
    if (windowed.w > 0 && QueryRealWindow(x, y, w, h) && (w != windowed.w || h != windowed.h)) {
      SDL_SetWindowSize(g_window, windowed.w, windowed.h);
      SDL_SetWindowPosition(g_window, windowed.x, windowed.y);
      MatchWindowToSdl();
    }
  }
  UpdateRealSize();
  g_redraw_all = true;
  plat::MarkScreenChanged();
}

void CloseDisplay() {
  if (g_trace && g_presents > 0)
    std::fprintf(stderr, "frames: %lld after the first, %.2f ms each on average, %.2f ms at most\n",
                 static_cast<long long>(g_presents), g_present_total_ms / static_cast<double>(g_presents),
                 g_present_max_ms);
  if (g_trace) std::fprintf(stderr, "audio: the device was opened %d times\n", AudioOpenCount());
  CloseAudio();
  if (g_window) SDL_DelEventWatch(WatchWindowEvents, nullptr);
  DestroyWindow();
  SDL_Quit();
}

void NoteProcessStart() { g_process_start = std::chrono::steady_clock::now(); }

int64_t MsSinceProcessStart() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               g_process_start)
      .count();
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

void Present() {
  if (!g_window) return;
  auto started = std::chrono::steady_clock::now();
  KeepWindowSizeInBounds();
  if (g_renderer) {
    PresentWithRenderer();
  } else {
    PresentIntoWindow();
  }
  if (g_trace) {
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    ++g_presents;
    g_present_total_ms += ms;
    if (ms > g_present_max_ms) g_present_max_ms = ms;
  }
  if (!g_first_frame_shown) {
    g_first_frame_shown = true;
    const char* trace = std::getenv("CODEFERRET_TRACE_FIRST_FRAME");
    g_trace = trace && trace[0] == '1';
    if (g_trace) {
      SDL_RendererInfo info{};
      if (g_renderer) SDL_GetRendererInfo(g_renderer, &info);
      std::fprintf(stderr, "first frame: %lld ms (video %s, renderer %s)\n",
                   static_cast<long long>(sdlbk::MsSinceProcessStart()), SDL_GetCurrentVideoDriver(),
                   g_renderer ? (info.name ? info.name : "?") : "none, window pixels");
    }
    // Only now the sound device: looking for one must not hold the first frame back.
    sdlbk::OpenAudio();
  }
}

}  // namespace backend
