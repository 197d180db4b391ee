"""Records the frames that reach the game's X window, as the X server has
them, and reads what they show: the wait notice, its progress squares, and
pegs going into a row one by one.

The recorder asks the X server (its DAMAGE extension) to be told of every
drawing into the window; after each report it reads the window back
(XGetImage, with the server held for that moment so that the picture and
the count of drawings agree) and keeps the picture, with the time it came
and how many drawings it covers. A drawing that the game replaces before the
recorder has read it back is counted but not seen, so the count of drawings
tells whether any frame went unseen.

Needs libX11 and libXdamage (SDL's X11 backend brings both), an X server in
DISPLAY, and the window at scale 1 (640 x 480).

As a program (PYTHONPATH=tools/pylib python3 -m cftools.frames DURATION_S
[OUT_DIR]) records the window titled Codeferret for that long and prints
what it saw.
"""

import ctypes
import ctypes.util
import os
import select
import sys
import threading
import time

from cftools import screen_places
from cftools.screen import SCREEN_H, SCREEN_W, WINDOW_H, WINDOW_W, rgb_to_png, window_row_of
from cftools.xwindow import find_window

# The EGA colours the game's frames use (RGB).
LIGHT_GREY = (0xAA, 0xAA, 0xAA)
WHITE = (0xFF, 0xFF, 0xFF)
YELLOW = (0xFF, 0xFF, 0x55)

PLACES = screen_places.load()
MESSAGE_AREA = PLACES["kMessageArea"]
# The wait notice (dialogs/message_catalogue.cpp, WaitNotice): its box at the
# top of the message area, down to y 245; "One" at y 202, "Moment" at 211,
# "Please !" at 229, in yellow. Progress square c (1..8) (flow/computer_turn.cpp)
# at (533 + 10c, 218), 6 x 6, white.
NOTICE_BOX = (*MESSAGE_AREA[:3], 245)
NOTICE_LINES_Y = (202, 211, 229)
PROGRESS_X0, PROGRESS_STEP_X, PROGRESS_Y, PROGRESS_SIZE = 533, 10, 218, 6


class XDamageNotifyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("drawable", ctypes.c_ulong), ("damage", ctypes.c_ulong),
                ("level", ctypes.c_int), ("more", ctypes.c_int), ("timestamp", ctypes.c_ulong),
                ("area", ctypes.c_short * 4), ("geometry", ctypes.c_short * 4)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("damage", XDamageNotifyEvent), ("pad", ctypes.c_long * 24)]


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


def _load(name, soname):
    path = ctypes.util.find_library(name) or soname
    return ctypes.CDLL(path)


class Frame:
    def __init__(self, t, drawings, raw, stride):
        self.t = t  # time.monotonic() when it was read back
        self.drawings = drawings  # drawings into the window since the frame before, this one's included
        self.raw, self.stride = raw, stride  # the window's pixels as the X server gave them (BGRX)
        self._rgb = None

    @property
    def rgb(self):
        """640 x 350 x 3 bytes: the screen the window shows, scaled back."""
        if self._rgb is None:
            rows = b"".join(self.raw[window_row_of(y) * self.stride:window_row_of(y) * self.stride + WINDOW_W * 4]
                            for y in range(SCREEN_H))
            rgb = bytearray(SCREEN_W * SCREEN_H * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = rows[2::4], rows[1::4], rows[0::4]
            self._rgb, self.raw = bytes(rgb), None
        return self._rgb

    def pixel(self, x, y):
        i = (y * SCREEN_W + x) * 3
        return tuple(self.rgb[i:i + 3])


class Recorder:
    """Records the window's frames on a thread of its own until stop()."""

    def __init__(self, window_id, hold_server=True, read_back=True):
        self.hold_server = hold_server  # exact counts of drawings; off for timings, which it would slow
        # Off: no picture is read back, only the time each drawing is
        # reported (damage_times), to a tenth of a millisecond or so.
        self.read_back = read_back
        self.damage_times = []
        self.window_id = int(window_id, 0) if isinstance(window_id, str) else window_id
        self.frames = []
        self.drawings = 0
        self.error = None
        self._stop = threading.Event()
        self._ready = threading.Event()
        self._thread = threading.Thread(target=self._run, daemon=True)

    def start(self):
        self._thread.start()
        self._ready.wait(10)
        if self.error:
            raise RuntimeError(self.error)
        return self

    def stop(self):
        self._stop.set()
        self._thread.join(10)
        return self.frames

    def _run(self):
        try:
            self._record()
        except Exception as e:  # reported to the caller
            self.error = str(e)
            self._ready.set()

    def _record(self):
        x11 = _load("X11", "libX11.so.6")
        xdamage = _load("Xdamage", "libXdamage.so.1")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XGetImage.restype = ctypes.POINTER(XImage)
        x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                  ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        x11.XPending.argtypes = [ctypes.c_void_p]
        x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        x11.XGrabServer.argtypes = [ctypes.c_void_p]
        x11.XUngrabServer.argtypes = [ctypes.c_void_p]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        xdamage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                                  ctypes.POINTER(ctypes.c_int)]
        xdamage.XDamageCreate.restype = ctypes.c_ulong
        xdamage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
        xdamage.XDamageSubtract.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]
        dpy = x11.XOpenDisplay(None)
        if not dpy:
            raise RuntimeError("cannot open the X display")
        event_base, error_base = ctypes.c_int(), ctypes.c_int()
        if not xdamage.XDamageQueryExtension(dpy, ctypes.byref(event_base), ctypes.byref(error_base)):
            raise RuntimeError("the X server has no DAMAGE extension")
        damage = xdamage.XDamageCreate(dpy, self.window_id, 0)  # every drawing reported as it comes
        x11.XFlush(dpy)
        fd = x11.XConnectionNumber(dpy)
        self._ready.set()
        event = XEvent()
        pending_drawings = 0
        while not self._stop.is_set():
            if not x11.XPending(dpy):
                select.select([fd], [], [], 0.05)
                continue
            while x11.XPending(dpy):
                x11.XNextEvent(dpy, ctypes.byref(event))
                if event.type == event_base.value and not event.damage.more:
                    pending_drawings += 1
                    self.damage_times.append(time.monotonic())
            if not self.read_back:
                xdamage.XDamageSubtract(dpy, damage, 0, 0)
                x11.XFlush(dpy)
                self.drawings += pending_drawings
                pending_drawings = 0
                continue
            # With the server held for a moment, no drawing comes between the
            # reports counted here and the picture read back.
            if self.hold_server:
                x11.XGrabServer(dpy)
                x11.XSync(dpy, 0)
            while x11.XPending(dpy):
                x11.XNextEvent(dpy, ctypes.byref(event))
                if event.type == event_base.value and not event.damage.more:
                    pending_drawings += 1
            xdamage.XDamageSubtract(dpy, damage, 0, 0)
            image = x11.XGetImage(dpy, self.window_id, 0, 0, WINDOW_W, WINDOW_H, 0xFFFFFFFF, 2)
            if self.hold_server:
                x11.XUngrabServer(dpy)
                x11.XFlush(dpy)
            t = time.monotonic()
            if not image:
                continue
            img = image.contents
            raw = ctypes.string_at(img.data, img.bytes_per_line * img.height)
            stride = img.bytes_per_line
            x11.XDestroyImage(image)
            self.drawings += pending_drawings
            if self.frames and self.frames[-1].raw == raw:
                self.frames[-1].drawings += pending_drawings
            else:
                self.frames.append(Frame(t, pending_drawings, raw, stride))
            pending_drawings = 0
        x11.XCloseDisplay(dpy)


def notice_shown(frame):
    """The wait notice stands in the message area: its yellow lines, and
    nothing drawn below its box (every 5th pixel across and 4th down, 2 in
    from the area's sides and 5 below the box)."""
    for y in NOTICE_LINES_Y:
        if not any(frame.pixel(x, y + dy) == YELLOW for x in range(540, 620) for dy in (-2, -1, 0, 1)):
            return False
    x1, _, x2, y2 = MESSAGE_AREA
    return all(frame.pixel(x, y) == LIGHT_GREY
               for x in range(x1 + 2, x2 - 1, 5) for y in range(NOTICE_BOX[3] + 5, y2 - 2, 4))


def progress_squares(frame):
    """How many progress squares the notice shows, counted from the left;
    None when they are not a run from the first."""
    shown = [all(frame.pixel(PROGRESS_X0 + PROGRESS_STEP_X * c + dx, PROGRESS_Y + dy) == WHITE
                 for dx in range(PROGRESS_SIZE) for dy in range(PROGRESS_SIZE))
             for c in range(1, 9)]
    n = shown.index(False) if False in shown else 8
    return n if not any(shown[n:]) else None


def holes_filled(frame, final, holes):
    """How many of the holes, ((x, y) centres), show what the final frame shows
    there, counted from the first; None when they are not a run from the first."""
    def same(x, y):
        return all(frame.pixel(x + dx, y + dy) == final.pixel(x + dx, y + dy) for dx in range(-5, 6) for dy in (-3, 0, 3))
    shown = [same(x, y) for x, y in holes]
    n = shown.index(False) if False in shown else len(shown)
    return n if not any(shown[n:]) else None


# Board origins (Duel: the player's, the computer's) and, for each number of
# holes, their spacing (dialogs/setup_dialog.cpp sets it with the holes).
BOARDS = {"player's board": PLACES["kPlayerBoardOriginDuel"], "computer's board": PLACES["kComputerBoardOrigin"]}
SPACINGS = {4: 33, 5: 29}


def hole_centres(origin, holes, row):
    return [screen_places.hole_centre(PLACES, origin, row, h, holes, SPACINGS[holes]) for h in range(1, holes + 1)]


def peg_in_hole(frame, x, y, spacing):
    """A peg stands in the hole: the same colour 5 pixels either side of the
    centre, where an empty hole shows the board's grey, and the board's grey
    half-way to the next hole (not a box drawn over the board)."""
    left, right = frame.pixel(x - 5, y), frame.pixel(x + 5, y)
    return left == right and left != LIGHT_GREY and frame.pixel(x + spacing // 2, y) == LIGHT_GREY


def filled_rows(frames):
    """(name, pegs shown after each change, drawings into the window at each
    change, ms between the changes) for every row of both boards that went
    from empty to full. Drawn one peg a frame, the counts run 0, 1, 2, ...;
    where the recorder missed a frame, a count that grows by 2 comes with 2
    drawings."""
    found = []
    for board, origin in BOARDS.items():
        for holes in SPACINGS:
            for row in range(1, 11):
                centres = hole_centres(origin, holes, row)
                counts, drawings, times = [0], [0], [None]
                for f in frames:
                    n = sum(peg_in_hole(f, x, y, SPACINGS[holes]) for x, y in centres)
                    if n == counts[-1]:
                        continue
                    if n == 0:
                        counts, drawings, times = [0], [0], [None]
                        continue
                    counts.append(n)
                    drawings.append(f.drawings)
                    times.append(f.t)
                    if n == holes:
                        gaps = [1000 * (b - a) for a, b in zip(times[1:], times[2:])]
                        found.append((f"{board}, row {row} ({holes} holes)", counts, drawings, gaps))
                        counts, drawings, times = [n], [0], [None]
    return found


def one_by_one(counts, drawings):
    """Counts that start at 0 (-1: before the notice) and grow by no more than
    the drawings into the window that came with each: every step of them
    reached the window as a frame of its own. A frame may also show another
    change with the count unchanged (the next row's marker drawn while the
    notice still stands), but the count never goes back."""
    return counts[0] in (0, -1) and all(0 <= b - a <= d for a, b, d in zip(counts, counts[1:], drawings[1:]))


def save_png(frame, path):
    rgb_to_png(SCREEN_W, SCREEN_H, frame.rgb, path)


if __name__ == "__main__":
    seconds = float(sys.argv[1])
    out = sys.argv[2] if len(sys.argv) > 2 else None
    recorder = Recorder(find_window()).start()
    time.sleep(seconds)
    frames = recorder.stop()
    print(f"{len(frames)} frames seen of {recorder.drawings} drawings")
    t0 = frames[0].t if frames else 0
    for k, f in enumerate(frames):
        squares = progress_squares(f) if notice_shown(f) else None
        print(f"{k:4d} {1000 * (f.t - t0):9.1f} ms  drawings {f.drawings}"
              + (f"  notice, {squares} squares" if squares is not None else ""))
        if out:
            os.makedirs(out, exist_ok=True)
            save_png(f, os.path.join(out, f"frame_{k:04d}.png"))
