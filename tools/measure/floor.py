#!/usr/bin/env python3
"""The desktop game beside the floor of its size, turn about in one run.

The floor is tools/measure/empty_window.c: an SDL window of the game's size
(640 x 480 at 1x, 1280 x 960 at 2x, or full screen) that shows one black
frame and waits. Each run starts, for every window manager set-up (none, and
evilwm, a small one, as on a desktop) and every size, the floor, the game and
the game with the pegs' marks on, then colorcode (a peer, at its own size),
each on its own, in turn, on two Xvfb servers of 1920 x 1080 of its own (one
with the window manager). For each it prints

  first    ms from exec to the first picture sent to the X server
           (tools/measure/present_times.c, loaded with LD_PRELOAD);
  rss      peak resident memory (VmHWM), MB;
  idle     CPU over IDLE_S seconds once the game waits for a click, % of a core;
  move     the program's CPU per pointer move (MOVES moves, 10 ms apart, over
           the window; CPU over the moves less its idle rate), ms;
  xmove    the X server's CPU per move, the same way, ms;

and at the end each figure's median with its range, and the median of the
run-by-run ratios to the floor of the same size and window manager.

  tools/measure/floor.py [--game build/release/codeferret] [--runs 5]
      [--sizes 1,2,full] [--wm none,evilwm] [--no-peer] [--no-marks]

Two builds side by side, turn about in the same runs: --game
before=/tmp/old/codeferret,after=build/release/codeferret (each NAME=PATH).

It installs what it needs from Debian's archive when missing (PACKAGES below,
through tools/build/install-deps.sh). Sound goes to SDL's disk driver
writing /dev/null unless SDL_AUDIODRIVER is set.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BUILD = os.path.join(ROOT, "build", "measure")
SCREEN = (1920, 1080)
# Xvfb, xdotool, a small window manager, the peer, and the floor's compiler.
PACKAGES = ["xvfb", "xdotool", "evilwm", "colorcode", "gcc", "libsdl2-dev"]
IDLE_S = 2.0
MOVES = 200


def build_floor_and_shim():
    os.makedirs(BUILD, exist_ok=True)
    sdl = subprocess.run(["sdl2-config", "--cflags", "--libs"], capture_output=True, text=True, check=True)
    src = os.path.join(ROOT, "tools", "measure")
    subprocess.run(["cc", "-O2", "-o", os.path.join(BUILD, "empty_window"), os.path.join(src, "empty_window.c")]
                   + sdl.stdout.split(), check=True)
    subprocess.run(["cc", "-shared", "-fPIC", "-O2", "-o", os.path.join(BUILD, "present_times.so"),
                    os.path.join(src, "present_times.c"), "-ldl"], check=True)


def cpu_ns(pid):
    """CPU of every thread of the process, ns (schedstat; finer than ticks)."""
    total = 0
    try:
        for task in os.listdir(f"/proc/{pid}/task"):
            try:
                with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                    total += int(f.read().split()[0])
            except OSError:
                pass
    except OSError:
        pass
    return total


def peak_rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def start_x(wm):
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24",
                               "-nolisten", "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            raise SystemExit("Xvfb did not start")
        number += chunk
    os.close(read)
    display = ":" + number.decode().strip()
    manager = None
    if wm != "none":
        manager = subprocess.Popen([wm], env=dict(os.environ, DISPLAY=display), stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        time.sleep(0.5)
    return display, server, manager


def xdo(display, *args):
    out = subprocess.run(["xdotool", *args], capture_output=True, text=True, env=dict(os.environ, DISPLAY=display))
    return out.stdout.strip()


def find_window(display, pid, timeout_s=10):
    end = time.monotonic() + timeout_s
    while time.monotonic() < end:
        ids = xdo(display, "search", "--onlyvisible", "--pid", str(pid)).split()
        if ids:
            return ids[-1]
        time.sleep(0.05)
    return None


def geometry(display, window):
    size = {}
    for line in xdo(display, "getwindowgeometry", "--shell", window).splitlines():
        k, _, v = line.partition("=")
        size[k] = int(v) if v.isdigit() else v
    return size.get("WIDTH", 640), size.get("HEIGHT", 480)


def measure(display, xpid, kind, size, games, tmp):
    env = dict(os.environ, DISPLAY=display, LD_PRELOAD=os.path.join(BUILD, "present_times.so"))
    env.setdefault("SDL_AUDIODRIVER", "disk")
    env.setdefault("SDL_DISKAUDIOFILE", "/dev/null")
    first_log = os.path.join(tmp, "first")
    if os.path.exists(first_log):
        os.remove(first_log)
    env["FIRST_PRESENT_LOG"] = first_log
    config = tempfile.mkdtemp(dir=tmp)
    env["XDG_CONFIG_HOME"] = config
    if kind == "floor":
        cmd = [os.path.join(BUILD, "empty_window"), str(size)]
    elif kind == "colorcode":
        cmd = [shutil.which("colorcode") or "/usr/games/colorcode"]
        env.pop("LD_PRELOAD")
    else:
        kind, _, name = kind.partition("@")
        game = games[name]
        os.makedirs(os.path.join(config, "codeferret"))
        with open(os.path.join(config, "codeferret", "window"), "w") as f:
            f.write(f"full_screen = {1 if size == 'full' else 0}\n")
        env["CODEFERRET_SCALE"] = "1" if size == "full" else str(size)
        env["CODEFERRET_MARKS"] = "1" if kind == "marks" else "0"
        cmd = [game]
    t0 = time.time()
    proc = subprocess.Popen(cmd, cwd=os.path.join(ROOT, "data"), env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    window = find_window(display, proc.pid)
    got = {}
    try:
        if window is None:
            return {"error": "no window"}
        time.sleep(1.0)
        w, h = geometry(display, window)
        if kind in ("game", "marks"):
            # A click cuts the title's scattering short, one leaves the title,
            # one the welcome text; then the game waits for a click.
            for _ in range(3):
                xdo(display, "mousemove", "--window", window, str(w * 300 // 640), str(h * 230 // 480), "click", "1")
                time.sleep(0.6)
        time.sleep(1.0)
        if os.path.exists(first_log):
            with open(first_log) as f:
                got["first"] = (float(f.read()) - t0) * 1000
        c0, x0, i0 = cpu_ns(proc.pid), cpu_ns(xpid), time.monotonic()
        time.sleep(IDLE_S)
        c1, x1, i1 = cpu_ns(proc.pid), cpu_ns(xpid), time.monotonic()
        idle_rate, xidle_rate = (c1 - c0) / (i1 - i0), (x1 - x0) / (i1 - i0)
        got["idle"] = 100 * idle_rate / 1e9
        moves = []
        for i in range(MOVES):
            moves += ["mousemove", "--window", window, str((20 + i * 3) * w // 640), str((40 + i * 2) * h // 480),
                      "sleep", "0.01"]
        c0, x0, m0 = cpu_ns(proc.pid), cpu_ns(xpid), time.monotonic()
        xdo(display, *moves)
        time.sleep(0.3)
        c1, x1, m1 = cpu_ns(proc.pid), cpu_ns(xpid), time.monotonic()
        got["move"] = max(0.0, (c1 - c0 - idle_rate * (m1 - m0)) / MOVES / 1e6)
        got["xmove"] = max(0.0, (x1 - x0 - xidle_rate * (m1 - m0)) / MOVES / 1e6)
        got["rss"] = peak_rss_mb(proc.pid)
    finally:
        proc.terminate()
        try:
            proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
    return got


FIGURES = ("first", "rss", "idle", "move", "xmove")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "release", "codeferret"))
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--sizes", default="1,2,full")
    ap.add_argument("--wm", default="none,evilwm")
    ap.add_argument("--no-peer", action="store_true")
    ap.add_argument("--no-marks", action="store_true")
    args = ap.parse_args()
    games = {}
    for item in args.game.split(","):
        name, _, path = item.rpartition("=")
        games[name] = os.path.realpath(path)
    subprocess.run([os.path.join(ROOT, "tools", "build", "install-deps.sh"), *PACKAGES], check=True)
    build_floor_and_shim()
    sizes = [s if s == "full" else int(s) for s in args.sizes.split(",")]
    kinds = ["floor"]
    for name in games:
        kinds += [f"game@{name}"] + ([] if args.no_marks else [f"marks@{name}"])
    servers = {wm: start_x(wm) for wm in args.wm.split(",")}
    print(f"# {time.strftime('%Y-%m-%d %H:%M %Z')}, load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} "
          f"cores, {args.runs} runs, screen {SCREEN[0]} x {SCREEN[1]}, {games}", flush=True)
    results = {}  # (wm, size, kind) -> list of per-run dicts
    try:
        with tempfile.TemporaryDirectory() as tmp:
            for run in range(1, args.runs + 1):
                for wm, (display, server, _) in servers.items():
                    setups = [(size, kind) for size in sizes for kind in kinds]
                    if not args.no_peer:
                        setups.append(("own", "colorcode"))
                    for size, kind in setups:
                        label = kind.rstrip("@")
                        got = measure(display, server.pid, kind, size, games, tmp)
                        results.setdefault((wm, size, label), []).append(got)
                        line = " ".join(f"{k} {got[k]:.3f}" for k in FIGURES if k in got)
                        print(f"run {run} wm {wm} size {size} {label}: {line or got}", flush=True)
    finally:
        for display, server, manager in servers.values():
            if manager:
                manager.terminate()
                manager.wait()
            server.terminate()
            server.wait()
    print(f"# end {time.strftime('%H:%M')}, load average {os.getloadavg()[0]:.1f}")
    print("| wm | size | program | figure | median (range) | floor | ratio to floor, median of runs (range) |")
    print("|---|---|---|---|---|---|---|")
    for (wm, size, kind), runs in results.items():
        floor_runs = results.get((wm, 1 if size == "own" else size, "floor"), [])
        for fig in FIGURES:
            vals = [r[fig] for r in runs if fig in r]
            if not vals:
                continue
            line = f"| {wm} | {size} | {kind} | {fig} | {statistics.median(vals):.3f} ({min(vals):.3f} - {max(vals):.3f})"
            floor = [r[fig] for r in floor_runs if fig in r]
            if floor and kind != "floor":
                pairs = [a[fig] / b[fig] for a, b in zip(runs, floor_runs) if fig in a and fig in b and b[fig] > 0]
                ratio = f"{statistics.median(pairs):.2f} ({min(pairs):.2f} - {max(pairs):.2f})" if pairs else "-"
                line += f" | {statistics.median(floor):.3f} | {ratio} |"
            else:
                line += " | | |"
            print(line)
            if kind.startswith("game") and (wm, "own", "colorcode") in results:
                peer = results[(wm, "own", "colorcode")]
                pairs = [a[fig] / b[fig] for a, b in zip(runs, peer) if fig in a and fig in b and b[fig] > 0]
                if pairs and size == 1 and fig in ("move", "xmove"):
                    print(f"| {wm} | {size} | {kind} / colorcode | {fig} | {statistics.median(pairs):.2f} "
                          f"({min(pairs):.2f} - {max(pairs):.2f}) | | |")
            if kind.startswith("marks"):
                plain = results.get((wm, size, "game" + kind[len("marks"):]), [])
                pairs = [a[fig] / b[fig] for a, b in zip(runs, plain) if fig in a and fig in b and b[fig] > 0]
                if pairs:
                    print(f"| {wm} | {size} | {kind} / game | {fig} | {statistics.median(pairs):.2f} "
                          f"({min(pairs):.2f} - {max(pairs):.2f}) | | |")


if __name__ == "__main__":
    sys.exit(main())
