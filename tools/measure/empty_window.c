/* The floor of any program on SDL's X11 backend: an empty window the size of
 * the game's at a scale (640 x 480 times SCALE) or full screen (SCALE "full",
 * as the desktop's size), one black frame presented through the window's
 * own pixels, as the game draws, then it sleeps in SDL_WaitEvent until it is
 * ended (SIGTERM or the window closed). tools/measure/floor.sh builds it:
 *   cc -O2 -o build/measure/empty_window tools/measure/empty_window.c \
 *      $(sdl2-config --cflags --libs)
 * Usage: empty_window [SCALE|full] */
#include <SDL.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
  const char* size = argc > 1 ? argv[1] : "1";
  int full = strcmp(size, "full") == 0;
  int scale = full ? 1 : atoi(size);
  if (scale < 1) scale = 1;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  Uint32 flags = SDL_WINDOW_RESIZABLE | (full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_Window* window = SDL_CreateWindow("Empty window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        640 * scale, 480 * scale, flags);
  if (!window) return 1;
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return 1;
  SDL_FillRect(surface, NULL, 0);
  SDL_UpdateWindowSurface(window);
  SDL_Event event;
  while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
