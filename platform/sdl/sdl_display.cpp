// The window: the composed 640 x 350 frame stretched to 4:3, crisp,
// letterboxed in a window of any size, full screen on Alt+Enter or F11.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/frame.h"
#include "platform/sdl/sdl_backend.h"

namespace {

SDL_Window* g_window = nullptr;
SDL_Renderer* g_renderer = nullptr;
SDL_Texture* g_texture = nullptr;
uint32_t g_rgb[letterbox::kScreenWidth * letterbox::kScreenHeight];
bool g_first_frame_shown = false;
// CODEFERRET_TRACE_FIRST_FRAME=1: the first frame's time, and at the end what
// drawing the frames cost.
bool g_trace = false;
int64_t g_presents = 0;
double g_present_total_ms = 0;
double g_present_max_ms = 0;
std::chrono::steady_clock::time_point g_process_start = std::chrono::steady_clock::now();

// CODEFERRET_SCALE, or the largest whole multiple of 640 x 480 that fits the
// desktop's usable area.
int StartScale() {
  if (const char* env = std::getenv("CODEFERRET_SCALE")) {
    int scale = std::atoi(env);
    if (scale >= 1 && scale <= 16) return scale;
  }
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return letterbox::FittingScale(usable.w, usable.h);
}

void DestroyWindow() {
  if (g_texture) SDL_DestroyTexture(g_texture);
  if (g_renderer) SDL_DestroyRenderer(g_renderer);
  if (g_window) SDL_DestroyWindow(g_window);
  g_texture = nullptr;
  g_renderer = nullptr;
  g_window = nullptr;
}

bool OpenWindow() {
  int scale = StartScale();
  // Up to 1280 x 960 one small picture a frame is quicker drawn by the CPU
  // straight into the window than through a GPU pipeline, and far quicker
  // than through a GL emulated in software where there is no GPU (a frame
  // drawn inside a short delay lengthens it); it also keeps the process
  // small. Larger windows are left to the GPU. SDL_RENDER_DRIVER and
  // SDL_FRAMEBUFFER_ACCELERATION in the environment still choose otherwise.
  if (scale <= 2) {
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  }
  g_window =
      SDL_CreateWindow("Codeferret", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       letterbox::kUnitWidth * scale, letterbox::kUnitHeight * scale, SDL_WINDOW_RESIZABLE);
  if (!g_window) return false;
  SDL_SetWindowMinimumSize(g_window, letterbox::kUnitWidth / 4, letterbox::kUnitHeight / 4);
  // No vsync: a present that waited for the monitor would stretch the
  // program's short delays.
  g_renderer = SDL_CreateRenderer(g_window, -1, 0);
  if (!g_renderer) g_renderer = SDL_CreateRenderer(g_window, -1, SDL_RENDERER_SOFTWARE);
  if (!g_renderer) return false;
  g_texture = SDL_CreateTexture(g_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                letterbox::kScreenWidth, letterbox::kScreenHeight);
  return g_texture != nullptr;
}

}  // namespace

namespace sdlbk {

SDL_Window* Window() { return g_window; }

letterbox::Rect PictureInWindow() {
  int w = 0, h = 0;
  if (g_window) SDL_GetWindowSize(g_window, &w, &h);
  return letterbox::PictureRect(w, h);
}

void ToggleFullScreen() {
  if (!g_window) return;
  bool full = (SDL_GetWindowFlags(g_window) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(g_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void CloseDisplay() {
  if (g_trace && g_presents > 0)
    std::fprintf(stderr, "frames: %lld after the first, %.2f ms each on average, %.2f ms at most\n",
                 static_cast<long long>(g_presents), g_present_total_ms / static_cast<double>(g_presents),
                 g_present_max_ms);
  CloseAudio();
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
    std::fprintf(stderr, "codeferret: no display (%s)\n", SDL_GetError());
    return false;
  }
  // With no display SDL falls back to drivers that show nothing; a game that
  // nobody can see is no display at all, unless they were asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  if (invisible && !std::getenv("SDL_VIDEODRIVER")) {
    std::fprintf(stderr, "codeferret: no display (set DISPLAY or WAYLAND_DISPLAY)\n");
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
  sdlbk::OpenAudio();
  return true;
}

// The player may have started the game from a menu and sees no terminal.
void ReportError(const std::string& report) {
  std::fprintf(stderr, "%s\n", report.c_str());
  // Without a parent when the window system will not lend the window.
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Codeferret", report.c_str(), g_window) != 0 &&
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Codeferret", report.c_str(), nullptr) != 0)
    std::fprintf(stderr, "(no message box: %s)\n", SDL_GetError());
}

void Present() {
  if (!g_renderer) return;
  auto started = std::chrono::steady_clock::now();
  plat::ComposeFrameRgb(g_rgb, true);
  SDL_UpdateTexture(g_texture, nullptr, g_rgb, letterbox::kScreenWidth * static_cast<int>(sizeof(uint32_t)));
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(g_renderer, &out_w, &out_h);
  letterbox::Rect r = letterbox::PictureRect(out_w, out_h);
  SDL_Rect dst{r.x, r.y, r.w, r.h};
  SDL_SetRenderDrawColor(g_renderer, 0, 0, 0, 255);
  SDL_RenderClear(g_renderer);
  SDL_RenderCopy(g_renderer, g_texture, nullptr, &dst);
  SDL_RenderPresent(g_renderer);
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
      SDL_GetRendererInfo(g_renderer, &info);
      std::fprintf(stderr, "first frame: %lld ms (video %s, renderer %s, audio %s)\n",
                   static_cast<long long>(sdlbk::MsSinceProcessStart()), SDL_GetCurrentVideoDriver(),
                   info.name ? info.name : "?",
                   SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "none");
    }
  }
}

}  // namespace backend
