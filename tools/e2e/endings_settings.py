"""The window started with bad settings, without a display, without a sound
device and on SDL's OpenGL renderer: what the player is told. Part of
endings_check.py.
"""

import os
import re
import signal
import time

from cftools.screen import fail
from endings_game import SCORE, Game, check_clean, click_at, to_main, wait_for_any_size, xwininfo

def bad_settings(work):
    """A settings folder whose file the window cannot use."""
    folder = os.path.join(work, "bad-config")
    os.makedirs(os.path.join(folder, "codeferret"), exist_ok=True)
    with open(os.path.join(folder, "codeferret", "window"), "w", encoding="utf-8") as f:
        f.write("scale = 2\nzoom = 3\n")
    return folder


def check_settings(opts, work):
    """Each bad value is named on standard error with what is used instead;
    the window opens at the scale used."""
    cases = [
        ({"CODEFERRET_SCALE": "0"}, 'CODEFERRET_SCALE="0" is out of range (1 to 16); using scale 1', 640),
        ({"CODEFERRET_SCALE": "-1"}, 'CODEFERRET_SCALE="-1" is not a whole number from 1 to 16; using scale 1', 640),
        ({"CODEFERRET_SCALE": "1000"}, 'CODEFERRET_SCALE="1000" is out of range (1 to 16); using scale 1', 640),
        ({"CODEFERRET_SCALE": "abc"}, 'CODEFERRET_SCALE="abc" is not a whole number from 1 to 16; using scale 1', 640),
        ({"CODEFERRET_SCALE": "2abc"}, 'CODEFERRET_SCALE="2abc" is not a whole number from 1 to 16; using scale 1',
         640),
        ({"CODEFERRET_SCALE": "2"}, "CODEFERRET_SCALE=2 makes a window of 1280 x 960, larger than the desktop's "
         "1024 x 768; using scale 1 (the largest that fits the desktop)", 640),
        ({"CODEFERRET_SCALE": "16"}, "CODEFERRET_SCALE=16 makes a window of 10240 x 7680, larger than", 640),
        ({"CODEFERRET_FIT": "fill"}, None, 640),
        ({"CODEFERRET_FIT": "stretch"}, 'CODEFERRET_FIT="stretch" is neither "whole" (the largest whole scale) nor '
         '"fill"; ignored', 640),
        ({"CODEFERRET_NO_MOUSE": "yes"}, 'CODEFERRET_NO_MOUSE="yes" is neither 1 (play without the mouse) nor 0 '
         '(with it); playing with the mouse', 640),
        ({"CODEFERRET_NO_MOUSE": "true"}, 'CODEFERRET_NO_MOUSE="true" is neither 1', 640),
        ({"CODEFERRET_NO_MOUSE": "1"}, None, 640),
        ({"XDG_CONFIG_HOME": bad_settings(work)}, "ignoring the window's settings in", 640),
        ({"XDG_CONFIG_HOME": bad_settings(work), "CODEFERRET_MARKS": "2"}, 'CODEFERRET_MARKS="2" is neither 1', 640),
    ]
    for env, complaint, width in cases:
        what = " ".join(f"{k}={v}" for k, v in env.items())
        game = Game(opts, work, "setting", env)
        try:
            window = game.find()
            time.sleep(0.3)
            got_w = xwininfo(window)[2]
            game.proc.send_signal(signal.SIGTERM)
            code = game.end(what)
        finally:
            game.kill()
        err = game.stderr()
        lines = [line for line in err.splitlines()
                 if line.startswith(("codeferret: CODEFERRET_", "codeferret: ignoring the window's settings"))]
        if len(lines) != len(set(lines)):
            fail(f"{what}: said more than once: {lines}")
        if complaint is None and lines:
            fail(f"{what}: a valid value, yet: {lines}")
        if complaint is not None and not any(complaint in line for line in lines):
            fail(f"{what}: no '{complaint}' on standard error: {err[-1000:]!r}")
        if got_w != width or code != 143:
            fail(f"{what}: window {got_w} wide (expected {width}), exit {code} (expected 143)")
        check_clean(game, what)
        print(f"ok   {what}: {lines[0] if lines else 'taken as given'}; window {got_w} wide")


def check_devices(opts, work, shots, xlib):
    # No display: the server named in DISPLAY is not there.
    game = Game(opts, work, "nodisplay", {"DISPLAY": ":77", "WAYLAND_DISPLAY": None, "SDL_VIDEODRIVER": None})
    code = game.end("no display")
    err, out = game.stderr(), game.stdout().splitlines()
    said = 'no display: cannot connect to the X server at DISPLAY=":77"'
    if code != 1 or said not in err or out[:1] != ["Graphics Error:"]:
        fail(f"DISPLAY=:77 without a server: exit {code}, stdout {out!r}, stderr {err[-1000:]!r}")
    check_clean(game, "no display")
    print(f"ok   DISPLAY=:77 without a server: exit 1, '{said}...'")
    # A video driver asked for that does not exist, with the X server working:
    # SDL's words first, then the driver, and no blame on the X server.
    game = Game(opts, work, "baddriver", {"SDL_VIDEODRIVER": "bogus"})
    code = game.end("SDL_VIDEODRIVER=bogus")
    err = game.stderr()
    said = 'codeferret: no display: SDL says: bogus not available; that is the video driver SDL_VIDEODRIVER="bogus"'
    if code != 1 or said not in err or "X server" in err:
        fail(f"SDL_VIDEODRIVER=bogus: exit {code}, stderr {err[-1000:]!r}")
    check_clean(game, "SDL_VIDEODRIVER=bogus")
    print(f"ok   SDL_VIDEODRIVER=bogus: exit 1, '{said}...'")
    # No sound device: the game plays silent.
    game = Game(opts, work, "nosound", {"SDL_AUDIODRIVER": "none"})
    try:
        window = to_main(game, shots, work, "nosound_main")
        xlib.close_window(window)
        code = game.end("no sound device")
    finally:
        game.kill()
    if code != 0 or "codeferret: no sound (" not in game.stderr():
        fail(f"no sound device: exit {code}, stderr {game.stderr()[-1000:]!r}")
    check_clean(game, "no sound device")
    print("ok   no sound device: 'codeferret: no sound (...)', the game plays on, exit 0")
    # SDL's OpenGL renderer (Mesa's software GL here), leak checking on.
    game = Game(opts, work, "opengl", {"SDL_RENDER_DRIVER": "opengl", "CODEFERRET_TRACE_FIRST_FRAME": "1"})
    try:
        window = to_main(game, shots, work, "opengl_main")
        game.give(click_at(SCORE), "OpenGL renderer")
        wait_for_any_size(game, window, shots["score"], work, "opengl_score", 30)
        xlib.close_window(window)
        code = game.end("OpenGL renderer")
    finally:
        game.kill()
    first = re.search(r"first frame: .*", game.stderr())
    if code != 0 or not first or "renderer opengl" not in first.group(0):
        fail(f"SDL_RENDER_DRIVER=opengl: exit {code}, stderr {game.stderr()[-3000:]!r}")
    check_clean(game, "OpenGL renderer")
    print(f"ok   SDL's OpenGL renderer: the same pictures, exit 0, no leak reported ({first.group(0)})")
