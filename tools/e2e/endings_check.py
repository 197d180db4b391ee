#!/usr/bin/env python3
"""The desktop window under what a player, the desktop or the system can do
to it, in a virtual X server, against the headless runner's pictures:

- the window closed, and SIGTERM, SIGINT and SIGHUP sent, in every kind of
  wait (the title's scattering, with its delays and tones; the title waiting;
  the main screen waiting for a click; a message box; the help pager; the
  closing screen): the game ends within seconds with exit 0 for the closed
  window and 128 + the signal's number for a signal, the sanitizers clean
  (leak checking on);
- the window resized to 1 x 1, 8000 x 8000 and 32767 x 32767 and back, focus
  lost and regained, full screen (F11) and back on a server without a window
  manager: the picture and the mouse still agree with the headless run;
- no display, no sound device, SDL's OpenGL renderer, and bad values of
  CODEFERRET_SCALE and CODEFERRET_NO_MOUSE: what the player is told.

Runs inside an X server (xvfb-run) with a 1024 x 768 screen; needs xdotool,
xwd, xwininfo and ImageMagick. Every wait is bounded.
"""

import argparse
import ctypes
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

from cftools import screen_places
from cftools.headless import make_references
from cftools.screen import WINDOW_H, WINDOW_W, fail, need_tools, picture_rect, run, screen_to_window
from cftools.trace import Trace
from cftools.xwindow import (STARTS, EndedEarly, find_window, move_pointer, press, send, wait_for_display,
                             wait_for_screen, window_screen_any)

END_TIMEOUT_S = 15
MAX_W, MAX_H = WINDOW_W * 16, WINDOW_H * 16  # the largest window any scale needs

PLACES = screen_places.load()
SCORE, HELP, EXIT = (screen_places.centre(PLACES[name]) for name in ("kScoreButton", "kHelpButton", "kExitButton"))


def click_at(point):
    return ("click", *point, "left")


class Xlib:
    """Just enough of Xlib to close a window as a window manager would, and
    to take the keyboard focus away from it."""

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]

    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        x = self.x11
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XCreateSimpleWindow.restype = ctypes.c_ulong
        x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
        x.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
        self.dpy = x.XOpenDisplay(None)
        if not self.dpy:
            fail("cannot open the X display")

    def close_window(self, window_id):
        """WM_DELETE_WINDOW, as the close button of a window manager sends it."""
        event = (ctypes.c_long * 24)()
        msg = Xlib.ClientMessage.from_buffer(event)
        msg.type = 33  # ClientMessage
        msg.window = int(window_id)
        msg.message_type = self.x11.XInternAtom(self.dpy, b"WM_PROTOCOLS", 0)
        msg.format = 32
        msg.l[0] = self.x11.XInternAtom(self.dpy, b"WM_DELETE_WINDOW", 0)
        self.x11.XSendEvent(self.dpy, int(window_id), 0, 0, ctypes.byref(event))
        self.x11.XFlush(self.dpy)

    def take_focus(self):
        """A window of another program that gets the keyboard; returns it."""
        root = self.x11.XDefaultRootWindow(self.dpy)
        other = self.x11.XCreateSimpleWindow(self.dpy, root, 0, 0, 100, 100, 0, 0, 0)
        self.x11.XMapWindow(self.dpy, other)
        self.x11.XSync(self.dpy, 0)
        time.sleep(0.2)
        self.x11.XSetInputFocus(self.dpy, other, 1, 0)  # RevertToPointerRoot, CurrentTime
        self.x11.XSync(self.dpy, 0)
        return other

    def drop(self, window):
        self.x11.XDestroyWindow(self.dpy, window)
        self.x11.XSync(self.dpy, 0)


class Game:
    def __init__(self, opts, work, name, env=None, args=(), cwd=None):
        self.err_path = os.path.join(work, f"{name}.err")
        self.out_path = os.path.join(work, f"{name}.out")
        trace_path = os.path.join(work, f"{name}.trace")
        base = dict(os.environ, CODEFERRET_SCALE="1", CODEFERRET_SEED="1", SDL_VIDEODRIVER="x11",
                    SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE="/dev/null", CODEFERRET_TRACE_WAITS=trace_path)
        base.update(env or {})
        base = {k: v for k, v in base.items() if v is not None}
        self.command, self.cwd, self.env = [opts.game, *args], cwd or opts.data, base
        self.proc = self.start()
        self.window = None
        self.trace = Trace(trace_path)
        self.taken = 0  # the keys and clicks sent so far

    def ready_for_input(self, what, timeout_s=60):
        """Until the program waits for input, having taken every key and click
        sent so far: a click that comes while a screen is drawn is forgotten.
        The caller then sends one."""
        if self.trace.wait_for_input(self.proc, self.taken, timeout_s) is None:
            fail(f"{what}: the game never waited for input {self.taken + 1} (exit {self.proc.poll()}); "
                 f"its trace ends {self.trace.lines[-3:]}; stderr {self.stderr()[-1000:]!r}")
        self.taken += 1

    def give(self, step, what):
        """One click or key, once the program waits for it."""
        self.ready_for_input(what)
        if step[0] == "key":
            press(self.window, step[1])
        else:
            send(self.window, step)

    def start(self):
        with open(self.out_path, "wb") as out, open(self.err_path, "wb") as err:
            return subprocess.Popen(self.command, cwd=self.cwd, env=self.env, stdout=out, stderr=err)

    def find(self):
        for attempt in range(1, STARTS + 1):
            try:
                self.window = find_window(self.proc)
                return self.window
            except EndedEarly as ended:
                # Only the X connection fails this early, when the virtual
                # server refuses a moment on a busy machine; another start
                # tells that from a real fault.
                if attempt == STARTS or "no display" not in self.stderr():
                    fail(f"the game ended (exit {ended.args[0]}) before its window appeared: {self.stderr()!r}")
                print(f"the game found no display ({self.stderr().strip()!r}); once more")
                wait_for_display()
                self.proc = self.start()

    def stderr(self):
        return open(self.err_path, encoding="utf-8", errors="replace").read()

    def stdout(self):
        return open(self.out_path, encoding="utf-8", errors="replace").read()

    def end(self, what):
        """The exit code once it has ended, failing the check if it hangs."""
        try:
            return self.proc.wait(timeout=END_TIMEOUT_S)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            fail(f"{what}: the game did not end within {END_TIMEOUT_S} s")

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


def check_clean(game, what):
    err = game.stderr()
    for mark in ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"):
        if mark in err:
            fail(f"{what}: the sanitizers report: {err[-3000:]}")


def xwininfo(window_id):
    out = run(["xwininfo", "-id", window_id]).stdout.decode()
    get = lambda key: int(re.search(rf"{key}:\s+(-?\d+)", out).group(1))  # noqa: E731
    return get("Absolute upper-left X"), get("Absolute upper-left Y"), get("Width"), get("Height")


def wait_for_any_size(game, window_id, want_path, work, name, timeout_s=30):
    wait_for_screen(game.proc, lambda: window_screen_any(window_id), want_path, timeout_s, 0.1, name,
                    os.path.join(work, f"{name}_got.png"), os.path.join(work, f"{name}_diff.png"))


def references(opts, work):
    """Headless shots: the main screen, the Score box, a help page, the
    closing screen, each with the pointer where the window's clicks leave it."""
    shots = {}
    for name, last in (("score", click_at(SCORE)), ("help", click_at(HELP)), ("closing", click_at(EXIT))):
        sub = os.path.join(work, f"ref_{name}")
        os.makedirs(sub, exist_ok=True)
        inputs = [("key", "Enter"), click_at(screen_places.ANYWHERE), last, ("key", "Escape")]
        wants, code, _ = make_references(opts, inputs, sub)
        if len(wants) < 4 or None in wants:
            fail(f"the headless runner did not reach the {name} screen (exit {code})")
        shots["main"] = wants[2]
        shots[name] = wants[3]
    return shots


def to_main(game, shots, work, name):
    """From the start, through the title and the welcome text, to the main
    screen waiting for a click, where the game puts the pointer on START Game."""
    window = game.find()
    press(window, "Return")  # cuts the scattering short, which looks for a key between its ticks
    game.taken += 1
    game.give(("key", "Return"), name)  # leaves the title
    game.give(click_at(screen_places.ANYWHERE), name)  # leaves the welcome text
    wait_for_any_size(game, window, shots["main"], work, name, 60)
    return window


WAITS = ("title scattering", "title waiting", "main screen", "message box", "help pager", "closing screen")
ENDINGS = (("window closed", None, 0), ("SIGTERM", signal.SIGTERM, 143), ("SIGINT", signal.SIGINT, 130),
           ("SIGHUP", signal.SIGHUP, 129))


def reach(game, wait, shots, work, name):
    if wait == "title scattering":
        window = game.find()
        time.sleep(0.4)
        return window
    if wait == "title waiting":
        window = game.find()
        press(window, "Return")  # cuts the scattering short
        game.taken += 1
        game.ready_for_input(name)
        return window
    window = to_main(game, shots, work, name)
    clicks = {"message box": (SCORE, "score"), "help pager": (HELP, "help"), "closing screen": (EXIT, "closing")}
    if wait in clicks:
        point, shot = clicks[wait]
        game.give(click_at(point), name)
        wait_for_any_size(game, window, shots[shot], work, name, 30)
    return window


def check_endings(opts, work, shots, xlib):
    for wait in WAITS:
        for ending, sig, want in ENDINGS:
            name = f"{wait} / {ending}"
            tag = re.sub(r"\W+", "_", name)
            game = Game(opts, work, tag)
            try:
                window = reach(game, wait, shots, work, tag)
                if sig is None:
                    xlib.close_window(window)
                else:
                    game.proc.send_signal(sig)
                code = game.end(name)
            finally:
                game.kill()
            if code != want:
                fail(f"{name}: exit {code}, expected {want}; stderr: {game.stderr()[-2000:]}")
            check_clean(game, name)
            print(f"ok   {name}: exit {code}")
    # The report of a missing help file stands in a message box with a loop
    # of its own: a signal there ends the game at once, with its status.
    empty = os.path.join(work, "no_help_file")
    os.makedirs(empty, exist_ok=True)
    game = Game(opts, work, "report_box", cwd=empty)
    try:
        to_main(game, shots, work, "report_main")
        game.give(click_at(HELP), "report box")
        deadline = time.monotonic() + 30
        while "cannot open its help file" not in game.stderr() and time.monotonic() < deadline:
            time.sleep(0.1)
        time.sleep(0.5)
        game.proc.send_signal(signal.SIGTERM)
        code = game.end("report box")
    finally:
        game.kill()
    if code != 143 or "cannot open its help file" not in game.stderr():
        fail(f"SIGTERM in the help file's report box: exit {code}; {game.stderr()[-2000:]}")
    # The box's own process (SDL shows it from a child) goes with the game.
    deadline = time.monotonic() + 5
    while run(["xdotool", "search", "--name", "Codeferret"]).stdout.split():
        if time.monotonic() > deadline:
            fail("SIGTERM in the help file's report box: the game ended, its box stays on the screen")
        time.sleep(0.1)
    print("ok   the missing help file's report box / SIGTERM: exit 143, the box gone with the game")


def check_resizes(opts, work, shots, xlib):
    game = Game(opts, work, "resize")
    try:
        window = to_main(game, shots, work, "resize_main")
        for w, h in ((1, 1), (8000, 8000), (32767, 32767)):
            subprocess.run(["xdotool", "windowsize", window, str(w), str(h)], check=True)
            time.sleep(1.5)
            if game.proc.poll() is not None:
                fail(f"resized to {w} x {h}: the game ended (exit {game.proc.returncode}): {game.stderr()[-2000:]}")
            _, _, got_w, got_h = xwininfo(window)
            print(f"ok   resized to {w} x {h}: the game goes on, its window {got_w} x {got_h}")
            if got_w > MAX_W or got_h > MAX_H:
                fail(f"resized to {w} x {h}: the window stays {got_w} x {got_h}, beyond {MAX_W} x {MAX_H}")
        subprocess.run(["xdotool", "windowsize", window, "640", "480"], check=True)
        game.give(click_at(SCORE), "resized back")
        wait_for_any_size(game, window, shots["score"], work, "resize_click", 30)
        print("ok   back at 640 x 480: a click on Score opens its box, the picture as headless")
        # Focus lost to another program's window and regained.
        other = xlib.take_focus()
        time.sleep(0.5)
        xlib.drop(other)
        game.give(click_at(screen_places.ANYWHERE), "focus regained")  # dismisses the Score box
        game.give(click_at(HELP), "focus regained")
        wait_for_any_size(game, window, shots["help"], work, "focus_help", 30)
        print("ok   focus lost and regained: the clicks after it dismiss the box and open the help")
        xlib.close_window(window)
        code = game.end("resize")
    finally:
        game.kill()
    if code != 0:
        fail(f"after the resizes: exit {code}; {game.stderr()[-2000:]}")
    check_clean(game, "resizes")


def remembered_settings():
    path = os.path.join(os.environ["XDG_CONFIG_HOME"], "codeferret", "window")
    try:
        with open(path, encoding="utf-8") as f:
            return f.read()
    except OSError as e:
        return str(e)


def check_full_screen(opts, work, shots, xlib):
    game = Game(opts, work, "fullscreen")
    try:
        window = to_main(game, shots, work, "full_main")
        before = xwininfo(window)
        screen = run(["xdotool", "getdisplaygeometry"]).stdout.decode().split()
        sw, sh = int(screen[0]), int(screen[1])
        game.give(("key", "F11"), "full screen")
        time.sleep(1)
        remembered = remembered_settings()
        if "full_screen = 1" not in remembered:
            fail(f"F11: the window's settings file does not keep full screen: {remembered!r}")
        now = xwininfo(window)
        if now != (0, 0, sw, sh):
            fail(f"F11 without a window manager: the window is at {now}, not the whole {sw} x {sh} screen")
        rect = picture_rect(sw, sh)
        wx, wy = screen_to_window(rect, *HELP)
        game.ready_for_input("full screen")
        subprocess.run(["xdotool", "mousemove", "--window", window, str(wx), str(wy), "click", "1"], check=True)
        wait_for_any_size(game, window, shots["help"], work, "full_help")
        print(f"ok   full screen: {sw} x {sh} at (0, 0), the same picture as headless, a click on Help opens it")
        game.give(("key", "F11"), "full screen")
        time.sleep(1)
        if "full_screen = 0" not in remembered_settings():
            fail(f"a second F11: the window's settings file still says full screen: {remembered_settings()!r}")
        after = xwininfo(window)
        if after != before:
            fail(f"a second F11: the window is at {after}, not back at {before}")
        move_pointer(window, *HELP)
        wait_for_any_size(game, window, shots["help"], work, "full_back", 30)
        print(f"ok   a second F11: back at {after}, the same picture")
        xlib.close_window(window)
        code = game.end("full screen")
    finally:
        game.kill()
    if code != 0:
        fail(f"after full screen: exit {code}; {game.stderr()[-2000:]}")
    check_clean(game, "full screen")


def bad_settings(work):
    """A settings folder whose file the window cannot use."""
    folder = os.path.join(work, "bad-config")
    os.makedirs(os.path.join(folder, "codeferret"), exist_ok=True)
    with open(os.path.join(folder, "codeferret", "window"), "w", encoding="utf-8") as f:
        f.write("scale = 2\nzoom = 3\n")
    return folder


def check_icon(opts, work):
    """The window carries the game's icon for the window manager and the
    task bar: 64 x 64, the board's grey, black, red, yellow and blue in it."""
    game = Game(opts, work, "icon")
    try:
        window = game.find()
        out = run(["xprop", "-id", window, "-notype", "32c", "_NET_WM_ICON"]).stdout.decode()
        game.proc.send_signal(signal.SIGTERM)
        game.end("icon")
    finally:
        game.kill()
    values = [int(v) for v in re.findall(r"-?\d+", out.split("=", 1)[-1])] if "=" in out else []
    if values[:2] != [64, 64] or len(values) != 2 + 64 * 64:
        fail(f"the window's _NET_WM_ICON is not a 64 x 64 icon: {out[:200]!r}")
    colours = {v & 0xFFFFFF for v in values[2:]}
    for name, rgb in (("grey", 0xAAAAAA), ("black", 0x000000), ("red", 0xAA0000), ("yellow", 0xFFFF55),
                      ("blue", 0x0000AA)):
        if rgb not in colours:
            fail(f"the window's icon has no {name} (#{rgb:06x}) in it")
    print("ok   the window's icon: 64 x 64, _NET_WM_ICON set, the board's colours in it")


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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--headless", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--keep", help="folder for the pictures and reports")
    opts = parser.parse_args()
    opts.data, opts.game, opts.headless = map(os.path.abspath, (opts.data, opts.game, opts.headless))
    need_tools("xdotool", "xwd", "xwininfo", "convert")
    work = opts.keep or tempfile.mkdtemp(prefix="codeferret-endings-")
    os.makedirs(work, exist_ok=True)
    wait_for_display()
    shots = references(opts, work)
    xlib = Xlib()
    check_devices(opts, work, shots, xlib)
    check_settings(opts, work)
    check_icon(opts, work)
    check_resizes(opts, work, shots, xlib)
    check_full_screen(opts, work, shots, xlib)
    check_endings(opts, work, shots, xlib)
    if not opts.keep:
        shutil.rmtree(work)
    print("endings check passed")


if __name__ == "__main__":
    main()
