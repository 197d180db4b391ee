// The window as the X server has it, where SDL lets us see it: its real
// place and size, moving it where no window manager does, and small
// rectangles sent straight from the window's pixels. Without X (or another
// video driver) each says it could not and changes nothing.
#pragma once

#include <SDL.h>

namespace sdlx11 {

bool QueryRealWindow(SDL_Window* window, int& x, int& y, int& w, int& h);
// Where no window manager carries out what SDL asked for (full screen and
// back), the program moves and sizes its window itself.
void MatchWindowToSdl(SDL_Window* window);
// One rectangle of the surface's pixels to the window; false when SDL is not
// drawing this window through X, and the caller must send it through SDL.
bool PutRect(SDL_Window* window, SDL_Surface* surface, const SDL_Rect& rect);
void CloseDirect();

}  // namespace sdlx11
