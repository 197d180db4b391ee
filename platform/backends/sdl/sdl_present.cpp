// Presenting: the composed 640 x 350 frame stretched to 4:3, crisp, into the
// letterboxed picture, and only what changed since the last present.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/backends/backend.h"
#include "platform/backends/sdl/frame_blit.h"
#include "platform/backends/sdl/sdl_backend.h"
#include "platform/backends/sdl/sdl_x11.h"
#include "platform/backends/sdl/smooth_blit.h"
#include "platform/clock/clock.h"
#include "platform/devices/frame.h"
#include "platform/devices/mouse_driver.h"
#include "platform/graphics/graph.h"
#include "platform/graphics/text_screen.h"

namespace {

constexpr int kPixels = letterbox::kScreenWidth * letterbox::kScreenHeight;

uint32_t g_rgb[kPixels];

// What the window shows now, so that only what changes is drawn again: the
// picture under the cursor, the cursor's square and the colours.
uint8_t g_base_shown[kPixels];
uint8_t g_frame[kPixels];    // the picture with the cursor, as in the window
uint8_t g_scratch[kPixels];  // the text screen, drawn
uint32_t g_shown_palette[16];
blit::Span g_cursor_shown{0, 0, 0, 0};
uint64_t g_base_changes_drawn = ~uint64_t{0};
bool g_redraw_all = true;
SDL_Surface* g_surface = nullptr;  // the window's pixels as last drawn into
SDL_Surface* g_staging = nullptr;  // 32-bit pixels for a window of another depth
blit::Scaler g_scaler;             // pictures at a whole scale
blit::SmoothScaler g_smooth;       // any other size
bool g_smoothed = false;
int g_drawn_w = -1, g_drawn_h = -1;

bool g_first_frame_shown = false;
// CODEFERRET_TRACE_FIRST_FRAME=1: the first frame's time, and at the end what
// drawing the frames cost.
bool g_trace = false;
int64_t g_presents = 0;
double g_present_total_ms = 0;
double g_present_max_ms = 0;
std::chrono::steady_clock::time_point g_process_start = std::chrono::steady_clock::now();

void PresentWithRenderer() {
  SDL_Renderer* renderer = sdlbk::Renderer();
  SDL_Texture* texture = sdlbk::Texture();
  plat::ComposeFrameRgb(g_rgb, true);
  SDL_UpdateTexture(texture, nullptr, g_rgb, letterbox::kScreenWidth * static_cast<int>(sizeof(uint32_t)));
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(renderer, &out_w, &out_h);
  // The part of the output the window really has.
  int real_w = 0, real_h = 0;
  sdlbk::RealWindowSize(real_w, real_h);
  if (real_w > 0 && real_h > 0) {
    out_w = std::min(out_w, real_w);
    out_h = std::min(out_h, real_h);
  }
  letterbox::Rect r = letterbox::PictureRect(out_w, out_h, sdlbk::WindowFit());
  SDL_Rect dst{r.x, r.y, r.w, r.h};
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, &dst);
  SDL_RenderPresent(renderer);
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

void TakeIn(blit::Span& all, const blit::Span& s) {
  if (Empty(s)) return;
  if (Empty(all)) {
    all = s;
    return;
  }
  all = blit::Span{std::min(all.x0, s.x0), std::min(all.y0, s.y0), std::max(all.x1, s.x1),
                   std::max(all.y1, s.y1)};
}

// What changed, as one rectangle around it all: the picture under the cursor
// where it differs from the one shown, and the cursor's old and new squares
// when it moved. One request to the window system, which it carries out
// whole, so nobody sees a frame half drawn.
blit::Span ChangedRect(const uint8_t* base, const blit::Span& cursor) {
  if (g_redraw_all) return blit::Span{0, 0, blit::kW, blit::kH};
  blit::Span all{0, 0, 0, 0};
  // The picture is looked through only when something other than the cursor
  // changed; the text screen, drawn afresh each time, always.
  bool text = textscr::Active() || !gfx::GraphicsActive();
  if (plat::FrameBaseChanges() != g_base_changes_drawn || (text && base == g_scratch)) {
    blit::Span changed{0, 0, 0, 0};
    if (blit::ChangedSpans(g_base_shown, base, &changed, 1) > 0) TakeIn(all, changed);
  }
  if (std::memcmp(&cursor, &g_cursor_shown, sizeof cursor) != 0) {
    TakeIn(all, g_cursor_shown);
    TakeIn(all, cursor);
  }
  return all;
}

// The window's pixels, or 32-bit ones beside them for a window of another
// depth; null when there are none to draw into.
SDL_Surface* DrawingTarget(SDL_Surface* surface, int w, int h) {
  bool direct = surface->format->BytesPerPixel == 4;
  if (surface != g_surface || w != g_drawn_w || h != g_drawn_h) {
    g_surface = surface;
    g_drawn_w = w;
    g_drawn_h = h;
    letterbox::Rect picture = letterbox::PictureRect(w, h, sdlbk::WindowFit());
    g_smoothed = !letterbox::IsWholeScale(picture);
    if (g_smoothed) {
      g_smooth.Setup(picture);
    } else {
      g_scaler.Setup(picture);
    }
    if (g_staging) SDL_FreeSurface(g_staging);
    g_staging = direct
                    ? nullptr
                    : SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGB888);
    if (!direct && !g_staging) return nullptr;
    g_redraw_all = true;
  }
  return direct ? surface : g_staging;
}

// Draws the changed part of g_frame (all of the window after a redraw of
// all) into the target's pixels and hands it to the window system.
void DrawAndSend(SDL_Window* window, SDL_Surface* surface, SDL_Surface* target, int w, int h,
                 const blit::Span& changed, const uint32_t* rgb, const uint32_t* palette) {
  SDL_Rect rect{0, 0, w, h};
  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  auto* pixels = static_cast<uint32_t*>(target->pixels);
  int pitch_px = target->pitch / 4;
  auto draw = [&] {
    if (g_smoothed) {
      g_smooth.Draw(g_frame, rgb, target->format->Rshift, target->format->Gshift, target->format->Bshift,
                    pixels, pitch_px, changed);
    } else {
      g_scaler.Draw(g_frame, palette, pixels, pitch_px, changed);
    }
  };
  bool drawn = w > 0 && h > 0;
  if (g_redraw_all) {
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    draw();
  } else {
    letterbox::Rect r = g_smoothed ? g_smooth.WindowRect(changed) : g_scaler.WindowRect(changed);
    drawn = r.w > 0 && r.h > 0;
    if (drawn) draw();
    rect = SDL_Rect{r.x, r.y, r.w, r.h};
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  if (!drawn) return;
  if (target != surface) SDL_BlitSurface(g_staging, &rect, surface, &rect);
  // A whole frame through SDL, which sends it through shared memory.
  if (g_redraw_all || target != surface || !sdlx11::PutRect(window, surface, rect))
    SDL_UpdateWindowSurfaceRects(window, &rect, 1);
}

void PresentIntoWindow() {
  SDL_Window* window = sdlbk::Window();
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return;
  int real_w = 0, real_h = 0;
  sdlbk::RealWindowSize(real_w, real_h);
  int w = std::min(surface->w, real_w > 0 ? real_w : surface->w);
  int h = std::min(surface->h, real_h > 0 ? real_h : surface->h);
  SDL_Surface* target = DrawingTarget(surface, w, h);
  if (!target) return;
  const uint8_t* base = plat::FrameBase(g_scratch);
  uint32_t rgb[16], palette[16];
  plat::FramePaletteRgb(rgb);
  for (int i = 0; i < 16; ++i)
    palette[i] = SDL_MapRGB(target->format, static_cast<Uint8>(rgb[i] >> 16), static_cast<Uint8>(rgb[i] >> 8),
                            static_cast<Uint8>(rgb[i]));
  if (std::memcmp(palette, g_shown_palette, sizeof palette) != 0) g_redraw_all = true;
  blit::Span cursor = CursorSpan(mouse::driver::CursorShown(), mouse::driver::X(), mouse::driver::Y());
  blit::Span changed = ChangedRect(base, cursor);
  g_base_changes_drawn = plat::FrameBaseChanges();
  if (Empty(changed)) return;
  CopyRect(base, g_base_shown, changed);
  CopyRect(base, g_frame, changed);
  // The cursor on top, whole, wherever a change reached under it.
  if (!Empty(cursor)) mouse::driver::DrawCursorInto(g_frame);

  DrawAndSend(window, surface, target, w, h, changed, rgb, palette);
  std::memcpy(g_shown_palette, palette, sizeof palette);
  g_cursor_shown = cursor;
  g_redraw_all = false;
}

}  // namespace

namespace sdlbk {

void RedrawWhole() { g_redraw_all = true; }

void ForgetPresented() {
  if (g_staging) SDL_FreeSurface(g_staging);
  g_staging = nullptr;
  g_surface = nullptr;
}

void ReportPresentCost() {
  if (g_trace && g_presents > 0)
    std::fprintf(stderr, "frames: %lld after the first, %.2f ms each on average, %.2f ms at most\n",
                 static_cast<long long>(g_presents), g_present_total_ms / static_cast<double>(g_presents),
                 g_present_max_ms);
  if (g_trace) std::fprintf(stderr, "audio: the device was opened %d times\n", AudioOpenCount());
}

void NoteProcessStart() { g_process_start = std::chrono::steady_clock::now(); }

int64_t MsSinceProcessStart() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               g_process_start)
      .count();
}

}  // namespace sdlbk

namespace backend {

void Present() {
  if (!sdlbk::Window()) return;
  auto started = std::chrono::steady_clock::now();
  sdlbk::KeepWindowSizeInBounds();
  if (sdlbk::Renderer()) {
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
      if (sdlbk::Renderer()) SDL_GetRendererInfo(sdlbk::Renderer(), &info);
      std::fprintf(stderr, "first frame: %lld ms (video %s, renderer %s)\n",
                   static_cast<long long>(sdlbk::MsSinceProcessStart()), SDL_GetCurrentVideoDriver(),
                   sdlbk::Renderer() ? (info.name ? info.name : "?") : "none, window pixels");
    }
    // Only now the sound device: looking for one must not hold the first frame back.
    sdlbk::OpenAudio();
  }
}

}  // namespace backend
