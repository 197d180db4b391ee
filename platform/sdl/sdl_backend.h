// What the pieces of the desktop backend share: the window, the picture's
// place in it, the audio device's life and the run's input state.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/sdl/letterbox.h"

namespace sdlbk {

SDL_Window* Window();               // null until the display is open
letterbox::Rect PictureInWindow();  // window coordinates, not output pixels
void ToggleFullScreen();
void CloseDisplay();  // the end of the process: window, audio, SDL itself

void OpenAudio();  // no device is no error: the game plays silent
void CloseAudio();
void ResetAudio();
void FlushAudio();  // lets what is queued play out, briefly

void ResetInput();

void NoteProcessStart();
int64_t MsSinceProcessStart();

}  // namespace sdlbk
