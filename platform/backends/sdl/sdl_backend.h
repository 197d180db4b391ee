// What the pieces of the desktop backend share: the window, the picture's
// place in it, the audio device's life and the run's input state.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/backends/sdl/letterbox.h"
#include "platform/backends/sdl/window_prefs.h"

namespace sdlbk {

SDL_Window* Window();                 // null until the display is open
SDL_Renderer* Renderer();             // null unless SDL_RENDER_DRIVER asks for one
SDL_Texture* Texture();               // the frame's texture for the renderer
void RealWindowSize(int& w, int& h);  // as the window system has it; 0 until known
letterbox::Fit WindowFit();           // CODEFERRET_FIT
letterbox::Rect PictureInWindow();    // window coordinates, not output pixels
void KeepWindowSizeInBounds();        // after a resize, before a present
void ToggleFullScreen();
void CloseDisplay();  // the end of the process: window, audio, SDL itself

void RedrawWhole();        // the next present draws the whole window again
void ForgetPresented();    // the window's pixels are going away
void ReportPresentCost();  // with CODEFERRET_TRACE_FIRST_FRAME=1

void OpenAudio();      // no device is no error: the game plays silent
int AudioOpenCount();  // how often the device was opened (it closes in silences)
void CloseAudio();
void ResetAudio();
void FlushAudio();  // lets what is queued play out, briefly

void ResetInput();
// Where the speaker's last change is laid on the device's sample clock.
int64_t SoundLaidToSample();

// The trace for the window checks (CODEFERRET_TRACE_WAITS); false when its
// file cannot be written.
bool OpenTrace();
void NoteInputTaken(const SDL_Event& event);  // counts the keys and clicks the program took
void TraceInputWait(int64_t real_ms);
void TraceToneShift(int64_t real_ms, int64_t held_samples);  // a tone held longer to catch up with the device
void CloseTrace();

// The window's remembered settings (sdl_prefs.cpp): read before the window
// opens, written when the player changes one.
void LoadWindowPrefs();
const prefs::WindowPrefs& StoredPrefs();
void ChangeStoredPrefs(const prefs::WindowPrefs& changed);
void ToggleMarks();  // F2

// After SDL's video is up: SIGINT, SIGTERM and SIGHUP become a quit of the
// event queue that ends the run with QuitStatus().
void CatchSignals();
int CaughtSignal();  // the first one caught, or 0
int QuitStatus();    // 128 + that signal, or 0 for a closed window
// While a loop that no signal ends runs (the error report's box), a signal
// ends the process at once with its status.
void SetSignalsEndAtOnce(bool at_once);

void NoteProcessStart();
int64_t MsSinceProcessStart();

}  // namespace sdlbk
