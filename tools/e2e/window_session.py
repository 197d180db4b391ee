#!/usr/bin/env python3
"""Plays a list of inputs into the desktop window, as a player would, and
waits for the game to end: for recording a session through the window
(CODEFERRET_RECORD) and for watching a replay there (CODEFERRET_REPLAY).

    window_session.py --game CODEFERRET --data DIR [--inputs FILE]
                      [--env NAME=VALUE ...] [--timeout S] [--err FILE] [ARGS...]

An input list has one input a line: "click X Y [left|right|middle]" and
"key NAME" (the headless runner's names, screen coordinates), "sleep MS",
"close" (closes the window); # starts a comment. Each input waits first until
the game waits for input, having taken every key and click sent before (it
says so on its trace, CODEFERRET_TRACE_WAITS), as a click that comes while a
screen is drawn is forgotten; an input right after a "sleep" goes when the
sleep ends, whatever the game does (a key that stops a replay). Prints the
game's exit code; exits with it (124 when it does not end in time).

Runs inside an X server (xvfb-run) with xdotool.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time

from cftools.trace import Trace
from cftools.xwindow import STARTS, EndedEarly, click, find_window, press, wait_for_display, x_key


def send(window_id, words):
    if words[0] == "click":
        click(window_id, int(words[1]), int(words[2]), words[3] if len(words) > 3 else "left")
    elif words[0] == "key":
        key = x_key(words[1])
        if key is None:
            sys.exit(f"no X key for '{words[1]}'")
        press(window_id, key, focus_must_take=False)
    elif words[0] == "close":
        subprocess.run(["xdotool", "windowclose", window_id], check=False)
    else:
        sys.exit(f"cannot read input '{' '.join(words)}'")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--inputs")
    parser.add_argument("--env", action="append", default=[])
    parser.add_argument("--timeout", type=float, default=120)
    parser.add_argument("--err")
    parser.add_argument("args", nargs="*")
    opts = parser.parse_args()
    env = dict(os.environ, CODEFERRET_SCALE="1", SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
    env["ASAN_OPTIONS"] = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "detect_leaks=0"]))
    for setting in opts.env:
        name, _, value = setting.partition("=")
        env[name] = value
    work = tempfile.mkdtemp(prefix="codeferret-session-")
    env["CODEFERRET_TRACE_WAITS"] = os.path.join(work, "waits.trace")
    steps = []
    if opts.inputs:
        for raw in open(opts.inputs, encoding="ascii"):
            line = raw.strip()
            if line and not line.startswith("#"):
                steps.append(line.split())
    err_path = opts.err or os.devnull
    for attempt in range(1, STARTS + 1):
        wait_for_display()
        with open(err_path, "wb") as err:
            game = subprocess.Popen([os.path.abspath(opts.game), *opts.args], cwd=opts.data, env=env,
                                    stdout=subprocess.DEVNULL, stderr=err)
        # Only the X connection can fail this early, when the virtual server
        # refuses a moment on a busy machine; starting again tells that from a
        # real fault.
        try:
            window_id = find_window(game)
            break
        except EndedEarly:
            said = open(err_path, encoding="utf-8", errors="replace").read() if opts.err else ""
            if attempt == STARTS or "no display" not in said:
                window_id = None
                break
            print(f"window session: the game found no display ({said.strip()!r}); once more", file=sys.stderr)
    deadline = time.monotonic() + opts.timeout
    try:
        if window_id is None:
            raise EndedEarly(game.returncode)
        trace, taken, timed = Trace(env["CODEFERRET_TRACE_WAITS"]), 0, False
        for words in steps:
            if words[0] == "sleep":
                time.sleep(int(words[1]) / 1000)
                timed = True
                continue
            if not timed and words[0] != "close" and trace.wait_for_input(game, taken, opts.timeout) is None:
                break
            if game.poll() is not None:
                break
            send(window_id, words)
            taken += words[0] != "close"
            timed = False
    except Exception as problem:  # the game ended before its window or an input: its exit code tells
        if game.poll() is None:
            game.kill()
            game.wait()
        print(f"window session: {problem!r}", file=sys.stderr)
    try:
        code = game.wait(timeout=max(1.0, deadline - time.monotonic()))
    except subprocess.TimeoutExpired:
        game.kill()
        game.wait()
        code = 124
    print(f"exit {code}")
    for name in os.listdir(work):
        os.remove(os.path.join(work, name))
    os.rmdir(work)
    sys.exit(code)


if __name__ == "__main__":
    main()
