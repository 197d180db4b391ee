/* Notes the time (CLOCK_MONOTONIC, as Python's time.monotonic()) of every
 * picture the desktop game sends to the X server, and writes them, one per
 * line in seconds, to $PRESENT_LOG when the game ends. Loaded into the game
 * with LD_PRELOAD by tools/measure/turn.py --presents; build it with
 *   cc -shared -fPIC -O2 -o build/present_times.so tools/measure/present_times.c -ldl
 * The game sends small changes itself (XPutImage) and whole frames through
 * SDL; both are noted after the call returns. With $FIRST_PRESENT_LOG set, the
 * first picture's wall-clock time (CLOCK_REALTIME, as bash's $EPOCHREALTIME)
 * is written there at once, for tools/measure/floor.sh's time from exec to
 * the first frame, of the game and of tools/measure/empty_window.c alike. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { kMaxTimes = 200000 };
static double g_times[kMaxTimes];
static int g_count;

static void note_first(void) {
  static int noted;
  const char* path = getenv("FIRST_PRESENT_LOG");
  if (noted++ || !path) return;
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  FILE* out = fopen(path, "w");
  if (!out) return;
  fprintf(out, "%lld.%06ld\n", (long long)now.tv_sec, now.tv_nsec / 1000);
  fclose(out);
}

static void note(void) {
  note_first();
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  if (g_count < kMaxTimes) g_times[g_count++] = (double)now.tv_sec + (double)now.tv_nsec / 1e9;
}

int XPutImage(void* display, unsigned long drawable, void* gc, void* image, int src_x, int src_y, int dest_x,
              int dest_y, unsigned width, unsigned height) {
  static int (*real)(void*, unsigned long, void*, void*, int, int, int, int, unsigned, unsigned);
  if (!real) *(void**)&real = dlsym(RTLD_NEXT, "XPutImage");
  int result = real(display, drawable, gc, image, src_x, src_y, dest_x, dest_y, width, height);
  note();
  return result;
}

int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count) {
  static int (*real)(void*, const void*, int);
  if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
  int result = real(window, rects, count);
  note();
  return result;
}

int SDL_UpdateWindowSurface(void* window) {
  static int (*real)(void*);
  if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
  int result = real(window);
  note();
  return result;
}

void SDL_RenderPresent(void* renderer) {
  static void (*real)(void*);
  if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_RenderPresent");
  real(renderer);
  note();
}

__attribute__((destructor)) static void write_times(void) {
  const char* path = getenv("PRESENT_LOG");
  FILE* out = path ? fopen(path, "w") : NULL;
  if (!out) return;
  for (int i = 0; i < g_count; ++i) fprintf(out, "%.6f\n", g_times[i]);
  fclose(out);
}
