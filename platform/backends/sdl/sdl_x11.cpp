#include "platform/backends/sdl/sdl_x11.h"

#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11) && defined(CODEFERRET_X11)
#include <X11/Xutil.h>
#endif

namespace sdlx11 {

#if defined(SDL_VIDEO_DRIVER_X11) && defined(CODEFERRET_X11)

namespace {

bool X11Info(SDL_Window* window, SDL_SysWMinfo& info) {
  SDL_VERSION(&info.version);
  return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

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

void ForgetImage() {
  if (g_x11.image) {
    g_x11.image->data = nullptr;  // the pixels are the surface's
    XDestroyImage(g_x11.image);
  }
  g_x11.image = nullptr;
  g_x11.surface = nullptr;
}

// An image over the surface's pixels, when they are laid out as the window's
// own; nullptr when SDL is not drawing this window through X.
XImage* ImageFor(SDL_Window* window, SDL_Surface* surface) {
  if (g_x11.surface == surface && g_x11.image) return g_x11.image;
  ForgetImage();
  SDL_SysWMinfo info;
  if (!X11Info(window, info)) return nullptr;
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

}  // namespace

bool QueryRealWindow(SDL_Window* window, int& x, int& y, int& w, int& h) {
  SDL_SysWMinfo info;
  if (!X11Info(window, info)) return false;
  XWindowAttributes attrs;
  if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attrs) == 0) return false;
  ::Window child;
  XTranslateCoordinates(info.info.x11.display, info.info.x11.window, attrs.root, 0, 0, &x, &y, &child);
  w = attrs.width;
  h = attrs.height;
  return true;
}

void MatchWindowToSdl(SDL_Window* window) {
  int x = 0, y = 0, w = 0, h = 0;
  if (!QueryRealWindow(window, x, y, w, h)) return;
  int want_x = 0, want_y = 0, want_w = 0, want_h = 0;
  SDL_GetWindowPosition(window, &want_x, &want_y);
  SDL_GetWindowSize(window, &want_w, &want_h);
  if (w == want_w && h == want_h && x == want_x && y == want_y) return;
  SDL_SysWMinfo info;
  if (!X11Info(window, info)) return;
  XMoveResizeWindow(info.info.x11.display, info.info.x11.window, want_x, want_y,
                    static_cast<unsigned>(want_w), static_cast<unsigned>(want_h));
  XSync(info.info.x11.display, False);
}

bool PutRect(SDL_Window* window, SDL_Surface* surface, const SDL_Rect& rect) {
  XImage* image = ImageFor(window, surface);
  if (!image) return false;
  XPutImage(g_x11.display, g_x11.window, g_x11.gc, image, rect.x, rect.y, rect.x, rect.y,
            static_cast<unsigned>(rect.w), static_cast<unsigned>(rect.h));
  XFlush(g_x11.display);
  return true;
}

void CloseDirect() {
  ForgetImage();
  if (g_x11.gc) XFreeGC(g_x11.display, g_x11.gc);
  g_x11 = DirectX11{};
}

#else

bool QueryRealWindow(SDL_Window*, int&, int&, int&, int&) { return false; }
void MatchWindowToSdl(SDL_Window*) {}
bool PutRect(SDL_Window*, SDL_Surface*, const SDL_Rect&) { return false; }
void CloseDirect() {}

#endif

}  // namespace sdlx11
