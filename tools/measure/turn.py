#!/usr/bin/env python3
"""Measures two things of the desktop game in a Duel game at 5 holes and 8
colours, clicked through with xdotool in an X server:

(a) the computer's first turn: from the click on O K of the player's row 1
    to the frame in which the wait notice is gone, read from every frame the
    window gets (cftools.frames); also when the notice went up, and how
    long it stood (the candidate search);
(b) the game's CPU time while a message box waits for a click: STOP Game
    puts up "Game is stopped." (MessageGameStopped); user + system time from
    /proc/PID/stat over 10 s.

Each run starts the game afresh with the given audio driver. Prints every
run and the medians.

Usage: PYTHONPATH=tools/pylib tools/measure/turn.py [--game PATH] [--runs N] [--audio disk|dummy|none ...]
                                                    [--seed N] [--damage] [--presents SHIM.so]
(default build/release/codeferret, 5 runs, disk then dummy, seed 1). The
disk driver writes to /dev/null; "none" names no driver SDL has, so the
game runs without a sound device. Needs xdotool; without DISPLAY it starts
its own Xvfb. The window is at scale 1 (640 x 480), drawn by SDL's software
renderer as every window up to scale 2 is.

--damage times the turn from the X server's report of each drawing, without
reading pictures back (which takes a few ms a frame and hides short
pictures); --presents SHIM.so also notes in the game the time it sent each
picture (tools/measure/present_times.c, loaded with LD_PRELOAD): the notice's own
figure, independent of any reader.
"""

import argparse
import os
import statistics
import subprocess
import sys
import time

from cftools import frames as window_frames
from cftools import screen_places
from cftools.xwindow import click, find_window, move_pointer

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PAUSE_S = 0.6  # between clicks: the game has long drawn and sounded what a click asks for

PLACES = screen_places.load()
OK, RANDOM, SETUP, START, STOP = (screen_places.centre(PLACES[name]) for name in (
    "kOkButton", "kRandomButton", "kSetupButton", "kStartButton", "kStopButton"))
FIVE_HOLES = (screen_places.SETUP_FIVE_HOLES_X, screen_places.SETUP_BAR_Y)
EIGHT_COLOURS = (screen_places.SETUP_EIGHT_COLOURS_X, screen_places.SETUP_BAR_Y)
ANYWHERE = screen_places.ANYWHERE


class FakeButton:
    """Presses and releases the left button through the X server's XTEST
    extension straight from here, so that the time of the release (the
    click, for the game) is known to well under a millisecond."""

    def __init__(self):
        import ctypes
        self.ctypes = ctypes
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.dpy = self.x11.XOpenDisplay(None)

    def click(self):
        """Returns time.monotonic() when the release has been sent."""
        self.xtst.XTestFakeButtonEvent(self.dpy, 1, 1, 0)
        self.x11.XSync(self.dpy, 0)
        time.sleep(0.03)
        self.xtst.XTestFakeButtonEvent(self.dpy, 1, 0, 0)
        self.x11.XSync(self.dpy, 0)
        return time.monotonic()


def cpu_ticks(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def notice_from_damage(window_id):
    """The drawings of the computer's first turn as the X server reports
    them, nothing read back: O K's beep and the five pegs of its random
    guess, then cue 4 (80 ms without a drawing), then the notice, its 8
    progress squares and the cleared message area, in that order. Returns
    the times of the notice's drawing and of the one that clears it."""
    recorder = window_frames.Recorder(window_id, hold_server=False, read_back=False).start()
    move_pointer(window_id, *OK)
    time.sleep(PAUSE_S)
    t0 = FakeButton().click()
    time.sleep(1.5)
    recorder.stop()
    times = [1000 * (t - t0) for t in recorder.damage_times if t >= t0]
    print("  drawings after O K (ms): " + " ".join(f"{t:.1f}" for t in times[:24]), flush=True)
    # The notice is the first drawing after the longest pause of the turn,
    # cue 4. It is gone by the last drawing of the burst that follows (the
    # turn's last, before the player's row waits for a click), and not
    # before the tenth from it; the two are given as the notice's end.
    gaps = [(b - a, k + 1) for k, (a, b) in enumerate(zip(times, times[1:])) if b < 1000]
    _, up = max(gaps)
    last = up
    while last + 1 < len(times) and times[last + 1] - times[last] < 20:
        last += 1
    if last < up + 9:
        raise RuntimeError("fewer than 10 drawings from the notice on")
    print(f"  {last - up + 1} drawings from the notice on; the tenth at {times[up + 9]:.1f} ms, "
          f"the last at {times[last]:.1f} ms", flush=True)
    return times[up], times[last], 0.0


def notice_from_presents(log):
    """From the times the game itself sent each picture (present_times.c):
    the notice is the first after cue 4's pause, which follows the five
    pegs of the computer's random guess 10 ms apart; the tenth picture from
    it (the notice, 8 progress squares, the cleared message area) takes it
    away. Returns the notice's time and how long it stood, in ms."""
    t = [1000 * float(line) for line in open(log)]
    for k in range(6, len(t) - 9):
        pause = t[k] - t[k - 1]
        if 65 < pause < 120 and all(5 < t[j] - t[j - 1] < 20 for j in range(k - 4, k)):
            print("  pictures from the notice on (ms): " + " ".join(f"{x - t[k]:.2f}" for x in t[k:k + 10]),
                  flush=True)
            return t[k], t[k + 9] - t[k]
    raise RuntimeError("the notice's pictures were not found in " + log)


def one_run(game, seed, audio, damage_only=False, presents=None):
    env = dict(os.environ, CODEFERRET_SCALE="1", CODEFERRET_SEED=str(seed), SDL_VIDEODRIVER="x11",
               SDL_AUDIODRIVER=audio)
    log = None
    if presents:
        log = f"/tmp/present_times.{os.getpid()}.{time.monotonic_ns()}"
        env.update(LD_PRELOAD=os.path.abspath(presents), PRESENT_LOG=log)
    if audio == "disk":
        env["SDL_DISKAUDIOFILE"] = "/dev/null"
    elif audio == "none":
        env["SDL_AUDIODRIVER"] = "none"  # no such driver: the game opens no sound device
    proc = subprocess.Popen([game], cwd=os.path.join(ROOT, "data"), env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window_id = find_window()
        time.sleep(1.5)
        # A click cuts the title's scattering short, one leaves the title, one
        # the welcome text. Setup: 5 holes, 8 colours, O K; START Game; Random
        # hides the code, O K; Random fills row 1.
        for point in [ANYWHERE, ANYWHERE, ANYWHERE, SETUP, FIVE_HOLES, EIGHT_COLOURS, OK, START, RANDOM, OK, RANDOM]:
            click(window_id, *point)
            time.sleep(PAUSE_S)
        if damage_only:
            return notice_from_damage(window_id)
        recorder = window_frames.Recorder(window_id, hold_server=False).start()
        move_pointer(window_id, *OK)
        time.sleep(PAUSE_S)
        t0 = FakeButton().click()  # O K: row 1 is scored, then the computer's turn
        deadline = t0 + 20
        while time.monotonic() < deadline:
            time.sleep(0.2)
            frames = list(recorder.frames)
            shown = [k for k, f in enumerate(frames) if f.t >= t0 and window_frames.notice_shown(f)]
            if shown and shown[-1] + 1 < len(frames):
                break
        frames = recorder.stop()
        shown = [k for k, f in enumerate(frames) if f.t >= t0 and window_frames.notice_shown(f)]
        if not shown or shown[-1] + 1 >= len(frames):
            raise RuntimeError("the wait notice was not seen to go up and down")
        up_ms = 1000 * (frames[shown[0]].t - t0)
        gone_ms = 1000 * (frames[shown[-1] + 1].t - t0)
        drawings = sum(f.drawings for f in frames[shown[0]:shown[-1] + 2])
        squares = [window_frames.progress_squares(frames[k]) for k in shown]
        print(f"  notice in {len(shown)} frames read back, squares {squares}; "
              f"{drawings} drawings into the window from notice up to notice gone", flush=True)
        # (b) STOP Game: MessageGameStopped waits for a click.
        time.sleep(PAUSE_S)
        click(window_id, *STOP)
        time.sleep(2)
        hz = os.sysconf("SC_CLK_TCK")
        before = cpu_ticks(proc.pid)
        time.sleep(10)
        idle = 100.0 * (cpu_ticks(proc.pid) - before) / hz / 10
        return up_ms, gone_ms, idle
    finally:
        proc.terminate()
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
        if log and os.path.exists(log):
            _, stood = notice_from_presents(log)
            os.remove(log)
            print(f"  as the game sent them: the notice stood {stood:.2f} ms", flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "release", "codeferret"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--audio", nargs="+", default=["disk", "dummy"])
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--presents", metavar="SHIM.so",
                        help="also time the notice from the pictures the game sends (tools/measure/present_times.c)")
    parser.add_argument("--damage", action="store_true",
                        help="time the notice from the server's reports of each drawing, reading nothing back")
    opts = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1024x768x24 -nolisten tcp", sys.executable,
                               os.path.abspath(__file__), "--game", os.path.abspath(opts.game), "--runs",
                               str(opts.runs), "--seed", str(opts.seed), *(["--damage"] if opts.damage else []),
                               *(["--presents", os.path.abspath(opts.presents)] if opts.presents else []),
                               "--audio", *opts.audio])
    for audio in opts.audio:
        results = []
        for run in range(1, opts.runs + 1):
            up, gone, idle = one_run(os.path.abspath(opts.game), opts.seed, audio, opts.damage, opts.presents)
            results.append((up, gone, idle))
            print(f"{audio} run {run}: O K to notice up {up:.1f} ms, to notice gone {gone:.1f} ms "
                  f"(stood {gone - up:.1f} ms); waiting in kind 10: {idle:.2f} % of one core over 10 s", flush=True)
        up, gone, idle = (statistics.median(r[i] for r in results) for i in range(3))
        stood = statistics.median(r[1] - r[0] for r in results)
        print(f"{audio} median of {opts.runs}: notice up {up:.1f} ms, gone {gone:.1f} ms, stood {stood:.1f} ms; "
              f"idle CPU in kind 10 {idle:.2f} %")


if __name__ == "__main__":
    main()
