"""What the Python check, measuring and generating tools share: the screen
and window geometry and pictures (screen), the places the game takes clicks
(screen_places, read from input/screen_places.h), the window under X
(xwindow: finding it, reading it back at any size, keys and clicks), the
window program's trace (trace), the headless runner's references
(headless), the sound file read as the game's sounds (sound) and the
window's frames as the X server has them (frames). The tools find it
through PYTHONPATH=tools/pylib, which their shell wrappers and CTest set."""
