"""The desktop window as the endings check drives it: the game started with
its trace, its window closed or unfocused as a window manager or another
program would, the headless runner's reference pictures, and the way from
the start to the main screen. Used by endings_check.py and its parts.
"""

import ctypes
import os
import re
import subprocess
import time

from cftools import screen_places
from cftools.headless import make_references
from cftools.screen import WINDOW_H, WINDOW_W, fail, run
from cftools.trace import Trace
from cftools.xwindow import (STARTS, EndedEarly, find_window, press, send, wait_for_display, wait_for_screen,
                             window_screen_any)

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
