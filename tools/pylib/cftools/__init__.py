"""What the Python check, measuring and generating tools share: the screen
and window geometry and pictures (screen), the window under X (xwindow),
the window program's trace (trace), the headless runner's references
(headless), the sound file read as the game's sounds (sound) and the
window's frames as the X server has them (frames). The tools find it
through PYTHONPATH=tools/pylib, which their shell wrappers and CTest set."""
