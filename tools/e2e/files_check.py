#!/usr/bin/env python3
"""The files the window keeps, tried as a hostile neighbour, a crash and a
second game would try them, in a virtual X server:

- the last run (XDG_STATE_HOME/codeferret/last-run): a start that fails, a
  run closed on the title or killed before it played a row leave the one
  before as it was; a run that played a row replaces it whole, also when
  killed (SIGKILL) just after that row; two games at once: the last to end
  with a played row wins, whole; what a killed game left beside it goes at
  the next start; a link is never written through (one to /dev/null keeps
  nothing, silently);
- the window's settings (XDG_CONFIG_HOME/codeferret/window): links planted
  at every name a temporary file could have are never followed; a `window`
  that is a link stays one and its target takes the change; two games keep
  both players' changes (F2 in one, F11 in the other); a folder that cannot
  be made is named in the message;
- a recording named by CODEFERRET_RECORD: a link there is refused at the
  start; a game killed before its first input leaves the old file, one
  killed after it a recording that replays.

    files_check.py --game CODEFERRET --headless CODEFERRET-HEADLESS --data DIR

Runs inside an X server (xvfb-run) with xdotool. Every wait is bounded.
"""

import argparse
import glob
import os
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from endings_check import Game  # noqa: E402
from cftools.screen import fail  # noqa: E402
from cftools.xwindow import press  # noqa: E402

# Seed 1, Duel at the start settings: title, welcome, START Game, hide a
# code, then row 1 and its O K (tests/e2e/duel_game.inputs).
TO_ROW_1 = [("key", "Return"), ("click", 300, 200, "left"), ("click", 580, 107, "left"),
            ("click", 28, 65, "left"), ("click", 350, 300, "left"), ("click", 58, 65, "left"),
            ("click", 383, 300, "left"), ("click", 416, 300, "left"), ("click", 88, 65, "left"),
            ("click", 449, 300, "left"), ("click", 59, 175, "left")]
ROW_1 = [("click", 28, 65, "left"), ("click", 152, 50, "left"), ("click", 58, 65, "left"),
         ("click", 185, 50, "left"), ("click", 88, 65, "left"), ("click", 218, 50, "left"),
         ("click", 28, 90, "left"), ("click", 251, 50, "left"), ("click", 59, 175, "left")]
GAMES = []  # every game started, to end whatever a failed check leaves running
PREVIOUS = b"# A recorded session: replay it with codeferret-headless FILE\noptions --seed 77\nwait 5\nkey Enter\n"


def read(path):
    with open(path, "rb") as f:
        return f.read()


def beside(path):
    """The files next to path that a game has made for it."""
    return sorted(glob.glob(glob.escape(path) + ".*.new"))


class Files:
    def __init__(self, opts, work, name):
        self.opts, self.work = opts, work
        self.state = os.path.join(work, name, "state")
        self.config = os.path.join(work, name, "config")
        os.makedirs(os.path.join(self.state, "codeferret"))
        os.makedirs(os.path.join(self.config, "codeferret"))
        self.last_run = os.path.join(self.state, "codeferret", "last-run")
        self.window = os.path.join(self.config, "codeferret", "window")
        self.count = 0

    def game(self, seed=1, env=None, beside_window=None):
        self.count += 1
        full = {"XDG_STATE_HOME": self.state, "XDG_CONFIG_HOME": self.config, "CODEFERRET_SEED": str(seed)}
        full.update(env or {})
        game = Game(self.opts, self.work, f"files-{os.path.basename(os.path.dirname(self.state))}-{self.count}",
                    full)
        GAMES.append(game)
        if beside_window is None:
            game.find()
        else:
            game.window = second_window(game, beside_window)
        return game

    def previous(self):
        with open(self.last_run, "wb") as f:
            f.write(PREVIOUS)

    def check_previous(self, what):
        if read(self.last_run) != PREVIOUS:
            fail(f"{what}: the last run before it is gone: {read(self.last_run)[:200]!r}")


def second_window(game, first):
    """The window of a second game, which the search by title finds beside the first's."""
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        if game.proc.poll() is not None:
            fail(f"the second game ended (exit {game.proc.returncode}) before its window appeared")
        found = [w.decode() for w in subprocess.run(["xdotool", "search", "--name", "^Codeferret$"],
                                                    capture_output=True).stdout.split()]
        if [w for w in found if w != first]:
            return [w for w in found if w != first][0]
        time.sleep(0.05)
    fail("no window of a second game within 60 s")


def play(game, steps):
    for step in steps:
        game.give(step, "playing")
    game.ready_for_input("after the inputs")  # every one taken


def close(game, what):
    game.proc.send_signal(signal.SIGTERM)
    code = game.end(what)
    if code != 143:
        fail(f"{what}: exit {code}, not 143; {game.stderr()[-500:]}")


def check_whole_run(opts, path, seed, what):
    """A recording of a run with this seed, whole lines only, that the
    runner takes (it ends waiting for input: exit 3)."""
    data = read(path)
    if not data.endswith(b"\n") or b"\0" in data or f"options --seed {seed}".encode() not in data:
        fail(f"{what}: the last run is not one run's whole lines: {data[:300]!r} ... {data[-100:]!r}")
    runner = subprocess.run([opts.headless, path], cwd=opts.data, capture_output=True, timeout=120)
    if runner.returncode != 3:
        fail(f"{what}: the runner ends the last run with {runner.returncode}: {runner.stderr[-300:]!r}")


def check_failed_start(opts, work):
    files = Files(opts, work, "fail")
    files.previous()
    env = dict(os.environ, XDG_STATE_HOME=files.state, XDG_CONFIG_HOME=files.config)
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    done = subprocess.run([opts.game], cwd=opts.data, env=env, capture_output=True, timeout=60)
    if done.returncode != 1:
        fail(f"with no display: exit {done.returncode}")
    files.check_previous("a start with no display")
    if beside(files.last_run):
        fail(f"a start with no display left {beside(files.last_run)}")
    print("ok   a start with no display leaves the last run as it was")


def check_no_row(opts, work):
    files = Files(opts, work, "early")
    files.previous()
    game = files.game()
    game.ready_for_input("the title")
    close(game, "closed on the title")
    files.check_previous("a run closed on the title")
    game = files.game()
    play(game, TO_ROW_1)
    close(game, "closed before its first row")
    files.check_previous("a run closed before its first row")
    game = files.game()
    play(game, TO_ROW_1[:3])
    game.kill()
    files.check_previous("a run killed before its first row")
    print("ok   closed on the title, or before a row, or killed before one: the last run as it was")


def check_killed_after_row(opts, work):
    files = Files(opts, work, "killed")
    files.previous()
    game = files.game()
    game.ready_for_input("the title")
    game.kill()
    left = beside(files.last_run)
    if len(left) != 1:
        fail(f"a killed game leaves its own file beside the last run, not {left}")
    old = time.time() - 60
    os.utime(left[0], (old, old))
    game = files.game()
    play(game, TO_ROW_1 + ROW_1)
    if beside(files.last_run) == left or len(beside(files.last_run)) != 1:
        fail(f"the next start did not clear what the killed game left: {left} -> {beside(files.last_run)}")
    game.kill()  # SIGKILL just after the row
    check_whole_run(opts, files.last_run, 1, "a run killed just after its first row")
    print("ok   a run killed after its first row is the last run, whole lines; the next start clears its leftover")


def check_two_games(opts, work):
    # Two games at once, each writing while the other runs: both play a row;
    # the last to end wins, whole. Each plays while no window covers its own.
    files = Files(opts, work, "two")
    for last in ("a", "b"):
        a = files.game(1)
        b = files.game(2, beside_window=a.window)
        play(b, TO_ROW_1 + ROW_1)
        # b, on top, has played; moved aside, it uncovers a for a's clicks
        # (a raise of a is not sure to have landed before the next click).
        subprocess.run(["xdotool", "windowmove", "--sync", b.window, "1000", "0"], check=True)
        play(a, TO_ROW_1 + ROW_1)
        first, second = (b, a) if last == "a" else (a, b)
        close(first, "the first of two games to end")
        close(second, "the second of two games to end")
        check_whole_run(opts, files.last_run, 1 if last == "a" else 2, f"two games, game {last} ended last")
    if beside(files.last_run):
        fail(f"two games ended and left {beside(files.last_run)}")
    print("ok   two games at once: the last to end is the last run, whole, nothing left beside it")


def check_last_run_links(opts, work):
    files = Files(opts, work, "links")
    victim = os.path.join(work, "links", "notes.txt")
    with open(victim, "w") as f:
        f.write("my notes\n")
    os.symlink(victim, files.last_run)
    game = files.game()
    play(game, TO_ROW_1 + ROW_1)
    close(game, "last-run a link")
    if read(victim) != b"my notes\n" or os.readlink(files.last_run) != victim:
        fail(f"a last-run link was written through: {read(victim)[:100]!r}")
    said = [line for line in game.stderr().splitlines() if "last run" in line]
    if len(said) != 1 or "is a link" not in said[0]:
        fail(f"a last-run link: not said once: {said}")
    print(f"ok   a last-run that is a link is left alone: {said[0]}")
    os.remove(files.last_run)
    os.symlink("/dev/null", files.last_run)
    game = files.game()
    play(game, TO_ROW_1 + ROW_1)
    close(game, "last-run a link to /dev/null")
    if os.readlink(files.last_run) != "/dev/null" or beside(files.last_run) or "last run" in game.stderr():
        fail(f"a link to /dev/null: {os.readlink(files.last_run)} {beside(files.last_run)} {game.stderr()!r}")
    print("ok   a last-run link to /dev/null keeps nothing, and says nothing")


def check_record_link(opts, work):
    """CODEFERRET_RECORD=FILE a link: refused at the start."""
    files = Files(opts, work, "record-link")
    record = os.path.join(work, "record-link", "mine.replay")
    victim = os.path.join(work, "record-link", "notes.txt")
    with open(victim, "w") as f:
        f.write("my notes\n")
    os.symlink(victim, record)
    env = dict(os.environ, XDG_STATE_HOME=files.state, XDG_CONFIG_HOME=files.config, CODEFERRET_RECORD=record)
    try:
        done = subprocess.run([opts.game], cwd=opts.data, env=env, capture_output=True, timeout=60)
    except subprocess.TimeoutExpired:
        fail("CODEFERRET_RECORD a link: the game started and played on")
    said = done.stderr.decode(errors="replace")
    if done.returncode != 2 or "a link, which is never written through" not in said:
        fail(f"CODEFERRET_RECORD a link: exit {done.returncode}, {said[-300:]!r}")
    if read(victim) != b"my notes\n" or os.readlink(record) != victim:
        fail(f"CODEFERRET_RECORD a link was written through: {read(victim)[:100]!r}")
    print("ok   CODEFERRET_RECORD a link: refused at the start, the file it names untouched")


def check_record_killed(opts, work):
    """CODEFERRET_RECORD=FILE: FILE stays as it was until the run has an
    input on disk; a game killed after that leaves a recording that replays."""
    files = Files(opts, work, "record")
    record = os.path.join(work, "record", "mine.replay")
    with open(record, "wb") as f:
        f.write(PREVIOUS)
    game = files.game(env={"CODEFERRET_RECORD": record})
    game.ready_for_input("the title")
    game.kill()
    if read(record) != PREVIOUS:
        fail(f"a recording killed before its first input lost the old file: {read(record)[:200]!r}")
    left = beside(record)
    if len(left) != 1:
        fail(f"a recording killed before its first input leaves its own file beside, not {left}")
    old = time.time() - 60
    os.utime(left[0], (old, old))
    game = files.game(env={"CODEFERRET_RECORD": record})
    play(game, TO_ROW_1[:3])
    game.kill()
    check_whole_run(opts, record, 1, "a recording killed after its first inputs")
    if beside(record):
        fail(f"a recording killed after its first inputs, and the start before it, left {beside(record)}")
    print("ok   CODEFERRET_RECORD killed before an input leaves the old file; after, a recording that replays")


def wait_for(test, what, timeout_s=20):
    deadline = time.monotonic() + timeout_s
    while time.monotonic() < deadline:
        if test():
            return
        time.sleep(0.1)
    fail(what)


def settings(path):
    try:
        return read(path).decode()
    except OSError:
        return ""


def check_settings_file(opts, work):
    files = Files(opts, work, "settings")
    victim = os.path.join(work, "settings", "victim")
    with open(victim, "w") as f:
        f.write("precious\n")
    # The fixed name a temporary file once had, as a link and as a folder.
    os.symlink(victim, files.window + ".new")
    game = files.game()
    game.ready_for_input("the title")
    press(game.window, "F2")
    wait_for(lambda: "marks = 1" in settings(files.window), "F2: the settings file never says marks = 1")
    close(game, "F2")
    if read(victim) != b"precious\n" or not os.path.islink(files.window + ".new"):
        fail(f"a link beside the settings file was written through: {read(victim)!r}")
    if beside(files.window):
        fail(f"the settings left {beside(files.window)}")
    print("ok   a link planted beside the settings file is never followed")


def check_settings_link_and_two_games(opts, work):
    files = Files(opts, work, "settings2")
    with open(files.window, "w") as f:
        f.write("marks = 1\n")
    # A dotfile manager's link: it stays a link, and its target changes.
    kept = os.path.join(work, "settings2", "dotfiles-window")
    os.replace(files.window, kept)
    os.symlink(kept, files.window)
    a = files.game()
    b = files.game(2, beside_window=a.window)
    a.ready_for_input("the title")
    b.ready_for_input("the title")
    press(a.window, "F2")  # marks off in a
    wait_for(lambda: "marks = 0" in settings(kept), "F2: the link's target never says marks = 0")
    press(b.window, "F11")  # full screen in b, which read marks = 1 at its start
    wait_for(lambda: "full_screen = 1" in settings(kept), "F11: the link's target never says full_screen = 1")
    close(a, "two games, a")
    close(b, "two games, b")
    if not os.path.islink(files.window) or os.readlink(files.window) != kept:
        fail("the settings file's link was replaced by a plain file")
    if "marks = 0" not in settings(kept):
        fail(f"two games: F11 in one erased F2 in the other: {settings(kept)!r}")
    print("ok   a settings file that is a link stays one; two games keep both players' changes")


def check_settings_message(opts, work):
    files = Files(opts, work, "settings3")
    # A settings folder that cannot be made (its parent is a plain file), which even the superuser cannot write.
    blocked = os.path.join(work, "settings3", "a-file")
    with open(blocked, "w") as f:
        f.write("")
    game = files.game(env={"XDG_CONFIG_HOME": blocked})
    game.ready_for_input("the title")
    press(game.window, "F2")
    wait_for(lambda: "cannot keep the window's settings" in game.stderr(), "no word of a settings folder "
             "that cannot be made")
    close(game, "a settings folder that cannot be made")
    said = [line for line in game.stderr().splitlines() if "window's settings" in line]
    if len(said) != 1 or "a-file/codeferret'" not in said[0]:
        fail(f"a settings folder that cannot be made: not named once: {said}")
    print(f"ok   {said[0]}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--headless", required=True)
    parser.add_argument("--data", required=True)
    opts = parser.parse_args()
    opts.game, opts.headless = os.path.abspath(opts.game), os.path.abspath(opts.headless)
    work = tempfile.mkdtemp(prefix="codeferret-files-")
    failed = 0
    # Each check on its own files; one that fails does not stop the others.
    for check in (check_failed_start, check_no_row, check_killed_after_row, check_two_games, check_last_run_links,
                  check_record_link, check_record_killed, check_settings_file, check_settings_link_and_two_games, check_settings_message):
        try:
            check(opts, work)
        except SystemExit:
            failed += 1
        finally:
            for game in GAMES:
                game.kill()
    if failed:
        sys.exit(f"{failed} of the window's file checks failed")
    print("ok   the window's files")


if __name__ == "__main__":
    main()
