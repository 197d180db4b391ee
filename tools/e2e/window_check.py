#!/usr/bin/env python3
"""Plays one list of inputs through the desktop window and through the
headless runner, and checks that the window shows, pixel for pixel, what the
headless runner shows at every wait for input; then that the program ended
with the same exit code, and that its sound file holds, at their exact
lengths, the tones that the headless run played on their own, and, read as
the game's sounds (cftools.sound), from one input to the next the same
clicks, beeps and cue tones, at their own frequencies and lengths, as the
headless run played. A line "sounds NAME ..." (click, beep, cue1 to cue5)
in the input list names sounds that have to be among them; a
line "watch WHAT ..." records every frame the window gets (cftools.frames)
and checks that the wait notice was shown ("notice"), that its progress
squares reached the window one by one ("squares") and that the pegs of every
row filled during the run did too ("pegs").

Runs inside an X server (xvfb-run); needs xdotool, xwd and ImageMagick.
Every wait here is bounded: a window that never shows the expected picture
fails the check with the last screenshot and a difference picture kept.
"""

import argparse
import os
import shutil
import struct
import subprocess
import sys
import select
import tempfile
import threading
import time

from cftools import frames as window_frames
from cftools import sound
from cftools.headless import keyboard_mode, make_references
from cftools.screen import SKIP, fail, need_tools, run
from cftools.trace import Trace
from cftools.xwindow import STARTS, EndedEarly, find_window, send, wait_for_display, wait_for_screen, window_screen



def read_inputs(path):
    inputs = []
    for number, raw in enumerate(open(path, encoding="ascii"), 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        words = line.split()
        if words[0] == "click" and len(words) in (3, 4):
            inputs.append(("click", int(words[1]), int(words[2]), words[3] if len(words) == 4 else "left"))
        elif words[0] == "key" and len(words) == 2:
            inputs.append(("key", words[1]))
        elif line == "start keyboard":
            inputs.append(("keyboard",))
        elif words[0] == "exit" and len(words) == 2:
            inputs.append(("exit", int(words[1])))
        elif words[0] == "watch" and len(words) >= 2 and all(w in WATCHES for w in words[1:]):
            inputs.append(("watch", *words[1:]))
        elif words[0] == "sounds" and len(words) >= 2 and all(w in sound.NAMES for w in words[1:]):
            inputs.append(("sounds", *words[1:]))
        else:
            fail(f"{path}:{number}: cannot read '{line}'")
    return inputs


def lone_tones(log):
    """The (Hz, ms) kinds of the tones that have silence on both sides: each
    is one stretch of sound of its own in the window's sound file too."""
    kinds = set()
    for i, (start, freq, length) in enumerate(log):
        before = i == 0 or log[i - 1][0] + log[i - 1][2] < start
        after = i == len(log) - 1 or start + length < log[i + 1][0]
        if freq > 0 and length > 0 and before and after:
            kinds.add((freq, length))
    return sorted(kinds)


def check_no_display(opts):
    """Without an X server the game ends at InitGraph with its error lines."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    env["SDL_AUDIODRIVER"] = "dummy"
    result = run([opts.game], cwd=opts.data, env=env, timeout=60)
    lines = result.stdout.decode(errors="replace").splitlines()
    if result.returncode != 1 or len(lines) != 3 or lines[0] != "Graphics Error:" or lines[2] != "Program aborted...":
        fail(f"with no display: exit {result.returncode}, output {lines!r}")
    print(f"no display: exit 1 with '{lines[0]}' / '{lines[1]}' / '{lines[2]}'")


class SoundTap:
    """The disk audio driver's output, read through a named pipe into a
    file. The game closes its sound device after a moment of silence and
    opens it again at the next tone; the driver then opens its file afresh,
    which would empty a plain file, while the pipe keeps one stream: every
    sample the device played, without the silences it was closed for."""

    def __init__(self, work):
        self.fifo = os.path.join(work, "sound.fifo")
        self.path = os.path.join(work, "sound.raw")
        if os.path.exists(self.fifo):
            os.remove(self.fifo)
        os.mkfifo(self.fifo)
        # Read and write: no end of file between the device's openings.
        self.fd = os.open(self.fifo, os.O_RDWR | os.O_NONBLOCK)
        self.out = open(self.path, "wb")
        self.samples = 0
        self.lock = threading.Lock()
        self.stopping = False
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        while True:
            ready, _, _ = select.select([self.fd], [], [], 0.1)
            if not ready:
                if self.stopping:
                    return
                continue
            try:
                data = os.read(self.fd, 65536)
            except BlockingIOError:
                continue
            with self.lock:
                self.out.write(data)
                self.samples += len(data) // 2

    def heard(self):
        with self.lock:
            return self.samples

    def close(self):
        """Once the game has ended: what is left in the pipe, then the file."""
        self.stopping = True
        self.thread.join()
        self.out.close()
        os.close(self.fd)
        os.remove(self.fifo)


def wait_for_picture(game, window_id, want_path, work, k, timeout_s):
    """Polls the window, while the program waits for input, until it shows
    the reference."""
    wait_for_screen(game, lambda: window_screen(window_id), want_path, timeout_s, 0.05, f"step {k}",
                    os.path.join(work, f"got_{k:02d}.png"), os.path.join(work, f"diff_{k:02d}.png"))


def wait_for_sound(game, tap, wait, k, timeout_s=30):
    """Until the sound device has played what the program laid before its
    wait for input, so that the step's sound ends in the file before the
    input goes. The file holds the device's samples (the program's sample
    clock) and, from each opening, the silence the device wrote before the
    program let it play: a buffer or two. So past the laid sample by two
    buffers an opening, or until the device, closed in the silence, writes
    no more."""
    _, _, _, sample, opens = wait
    deadline = time.monotonic() + timeout_s
    heard, still_since = tap.heard(), time.monotonic()
    while heard < sample + 2 * 480 * opens:
        if game.poll() is not None or time.monotonic() > deadline:
            fail(f"step {k}: the sound device played {heard} samples, not the {sample} laid before the wait")
        time.sleep(0.02)
        now = tap.heard()
        if now != heard:
            heard, still_since = now, time.monotonic()
        elif heard >= sample and time.monotonic() - still_since > 0.5:
            break
    return heard


def sound_runs(path):
    """(start, length, frequency) of every stretch of sound in the file."""
    data = open(path, "rb").read()
    samples = struct.unpack(f"<{len(data) // 2}h", data[:len(data) // 2 * 2])
    runs, start = [], None
    for i, v in enumerate(list(samples) + [0]):
        if v != 0 and start is None:
            start = i
        elif v == 0 and start is not None:
            flips = [j for j in range(start + 1, i) if (samples[j] > 0) != (samples[j - 1] > 0)]
            freq = 0.0
            if len(flips) >= 2:
                freq = sound.RATE_HZ * (len(flips) - 1) / (2.0 * (flips[-1] - flips[0]))
            runs.append((start, i - start, freq))
            start = None
    return runs


def check_tones(path, kinds):
    """Every kind of lone tone of the headless run sounds in the file at least
    once at its frequency and for exactly its length in samples."""
    runs = sound_runs(path)
    print(f"sound: {len(runs)} stretches of sound in {path}")
    if not kinds:
        print("  no tone of the headless run had silence on both sides")
    for freq_hz, length_ms in kinds:
        near = [r for r in runs if abs(r[2] - freq_hz) <= freq_hz * 0.02]
        exact = [r for r in near if r[1] == length_ms * sound.RATE_HZ // 1000]
        lengths = sorted({round(r[1] * 1000 / sound.RATE_HZ, 2) for r in near})
        print(f"  {freq_hz} Hz for {length_ms} ms: {len(exact)} exact of {len(near)} near it, lasting {lengths} ms")
        if not exact:
            fail(f"no {freq_hz} Hz tone of exactly {length_ms} ms in {path}")


WATCHES = ("notice", "squares", "pegs")


def watching(inputs):
    return [w for s in inputs if s[0] == "watch" for w in s[1:]]


def check_frames(frames, drawings, inputs, work):
    """What the window showed between the waits, from every frame the X
    server had: the wait notice, its progress squares one by one, and the
    pegs of every row filled one by one, each a frame of its own."""
    wanted = watching(inputs)
    print(f"frames: {len(frames)} different pictures read back of {drawings} drawings into the window")
    notices = [k for k, f in enumerate(frames) if window_frames.notice_shown(f)]
    if "notice" in wanted:
        if not notices:
            fail("the window never showed the wait notice")
        print(f"  the wait notice shows in {len(notices)} frames, "
              f"for {1000 * (frames[notices[-1] + 1].t - frames[notices[0]].t):.1f} ms")
    if "squares" in wanted:
        seen = [window_frames.progress_squares(frames[k]) for k in notices]
        drawn = [frames[k].drawings for k in notices]
        print(f"  progress squares as the frames showed them: {seen}, drawings into the window {drawn}")
        # The notice itself is the drawing before the first square.
        if None in seen or seen[-1] != 8 or not window_frames.one_by_one([-1] + seen, [0] + drawn):
            for n, k in enumerate(notices):
                window_frames.save_png(frames[k], os.path.join(work, f"notice_{n:02d}.png"))
            fail(f"the notice's progress squares did not reach the window one by one, 0 to 8: {seen}, {drawn}")
    if "pegs" in wanted:
        rows = window_frames.filled_rows(frames)
        for name, counts, drawn, gaps in rows:
            print(f"  {name}: pegs shown {counts}, drawings {drawn}, {' '.join(f'{g:.1f}' for g in gaps)} ms apart")
        bad = [r for r in rows if not window_frames.one_by_one(r[1], r[2])]
        if not rows or bad:
            fail(f"the pegs of a row did not show one by one: {bad or 'no row filled'}")


def check_sounds(path, tone_logs, positions, slips, shifts, required):
    """The file, read as the game's sounds: every stretch made of clicks,
    beeps and cue tones at their own frequencies and lengths; step by step
    (from one input to the next) the same tones, in the same order and of
    the same lengths, as the headless run played in that step; at least one
    of each required sound; a tone longer only by a slip of the window's
    clock recorded in its step (slips[k], ms late) or a shift of its sound
    to catch up with the device (shifts[k], samples)."""
    heard = sound.listen(path, positions[-1] if positions else None)
    for line in heard.lines:
        print(f"  {line}")
    for problem in heard.problems:
        print(f"  problem: {problem}")
    played = tone_logs[-1] if tone_logs else []
    want = sound.tone_log_counts(played)
    print(f"sounds of the headless run before the last input: {want}")
    strange = sorted({(f, ms) for _, f, ms in played if not sound.game_tone(f, ms)})
    if strange:
        fail(f"the headless run played tones that are none of the game's: {strange}")
    if not any(want.values()):
        fail("the headless run played none of the game's sounds to look for")
    if heard.problems:
        fail(f"{len(heard.problems)} sounds in {path} are not the game's: {heard.problems[0]}")
    stretches = sound.stretches(path)
    bounds = [0] + positions
    tones = late = 0
    for k in range(len(positions)):
        in_step = [st for st in stretches if bounds[k] <= st[0] < bounds[k + 1]]
        before = tone_logs[k - 1] if k > 0 else []
        problems, n, held = sound.compare_step(in_step, tone_logs[k][len(before):], slips[k], shifts[k])
        tones, late = tones + n, late + held
        if problems:
            fail(f"before input {k}: {problems[0]}")
    # Only a late wake of the program (the machine, or the X server that the
    # recorder holds for a moment at each frame, busy elsewhere) may hold a
    # tone longer; most tones held late would mean the tones do not keep time.
    print(f"sound: step by step as the headless run played it; {late} of {tones} tones held late, "
          f"{sum(map(len, slips))} slips of the window's clock, {sum(map(len, shifts))} shifts of its sound")
    if late > max(1, tones // 2):
        fail(f"{late} of {tones} tones are held late")
    missing = [name for name in required if want[sound.NAMES[name]] == 0]
    if missing:
        fail(f"no {', '.join(missing)} among the sounds")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--headless", required=True)
    parser.add_argument("--inputs", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--keep", help="folder for the pictures and the sound file")
    parser.add_argument("--pictures-only", action="store_true",
                        help="check the pictures and the exit code, not the sounds")
    opts = parser.parse_args()
    opts.data, opts.game, opts.headless = map(os.path.abspath, (opts.data, opts.game, opts.headless))
    need_tools("xdotool", "xwd", "convert")
    work = opts.keep or tempfile.mkdtemp(prefix="codeferret-e2e-")
    os.makedirs(work, exist_ok=True)
    inputs = read_inputs(opts.inputs)

    wants, headless_exit, tone_logs = make_references(opts, inputs, work)
    if not wants or wants[0] is None:
        print(f"SKIP: the game does not wait for input headless yet (exit {headless_exit})")
        sys.exit(SKIP)
    expected_exit = next((s[1] for s in inputs if s[0] == "exit"), 0)
    if headless_exit != expected_exit:
        print(f"SKIP: headless, these inputs end with exit {headless_exit}, not {expected_exit}: "
              "the game does not play them through yet")
        sys.exit(SKIP)

    check_no_display(opts)

    tap = SoundTap(work)
    audio = tap.path
    env = dict(os.environ, CODEFERRET_SCALE="1", CODEFERRET_SEED="1", SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="disk",
               SDL_DISKAUDIOFILE=tap.fifo, CODEFERRET_TRACE_FIRST_FRAME="1",
               CODEFERRET_TRACE_WAITS=os.path.join(work, "waits.trace"))
    env["ASAN_OPTIONS"] = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "detect_leaks=0"]))
    # The X server's pointer starts at the centre of its screen, inside the
    # centred window, where it lies on (320, 175): the driver's own starting
    # place, so the headless run, which has no pointer, agrees.
    out_path, err_path = os.path.join(work, "game.out"), os.path.join(work, "game.err")
    wait_for_display()
    # Any argument makes the game choose the keyboard.
    args = [opts.game, "k"] if keyboard_mode(inputs) else [opts.game]
    for attempt in range(1, STARTS + 1):
        with open(out_path, "wb") as out, open(err_path, "wb") as err:
            game = subprocess.Popen(args, cwd=opts.data, env=env, stdout=out, stderr=err)
        try:
            window_id = find_window(game)
            break
        except EndedEarly as ended:
            report = open(err_path, encoding="utf-8", errors="replace").read().strip()
            if attempt == STARTS:
                fail(f"the game ended (exit {ended.args[0]}) before its window appeared: {report!r}")
            # Only the X connection can fail this early; starting again tells
            # a passing hiccup of the server from a real fault.
            print(f"the game ended (exit {ended.args[0]}) before its window appeared ({report!r}); once more")
            tap.close()
            tap = SoundTap(work)
            wait_for_display()
    try:
        try:
            recorder = window_frames.Recorder(window_id).start() if watching(inputs) else None
        except (OSError, RuntimeError) as e:
            fail(f"cannot record the window's frames (make test installs libxdamage1): {e}")
        shot = 0
        # As each input was sent: where the sound of its step ends in the
        # sound file, and the slips of the clock and shifts of the sound in
        # that step.
        heard_before_input, step_slips, step_shifts = [], [], []
        trace, since = Trace(env["CODEFERRET_TRACE_WAITS"]), 0
        for k, step in enumerate(inputs):
            if step[0] in ("click", "key"):
                want = wants[shot]
                shot += 1
                if want is None:
                    break  # headless, the program had ended before this input
                # The program takes an input only while it waits for one.
                at = trace.wait_for_input(game, shot - 1, 90 if shot == 1 else 30)
                if at is None:
                    fail(f"step {k}: the program never waited for input {shot} "
                         f"(game exit {game.poll()}); its trace: {trace.lines[-5:]}")
                wait_for_picture(game, window_id, want, work, k, 30)
                print(f"step {k}: the window shows {os.path.basename(want)}; {' '.join(map(str, step))}")
                heard_before_input.append(wait_for_sound(game, tap, trace.lines[at], k))
                step_slips.append(trace.slips(since, at))
                step_shifts.append(trace.shifts(since, at))
                since = at
                send(window_id, step)
        code = game.wait(timeout=60)
        if recorder:
            frames = recorder.stop()
            check_frames(frames, recorder.drawings, inputs, work)
    except subprocess.TimeoutExpired:
        game.kill()
        fail("the game did not end after the last input")
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()
    tap.close()
    if code != expected_exit:
        fail(f"the game ended with exit {code}, expected {expected_exit}; "
             f"stderr: {open(err_path, encoding='utf-8', errors='replace').read()[-2000:]}")
    print(f"exit {code}")
    opened = [line for line in open(err_path, encoding="utf-8", errors="replace") if line.startswith("audio:")]
    print(opened[0].strip() if opened else "audio: no report of the device's openings")
    if not opts.pictures_only:
        check_tones(audio, lone_tones(tone_logs[-1] if tone_logs else []))
        check_sounds(audio, tone_logs[:len(heard_before_input)], heard_before_input, step_slips, step_shifts,
                     [n for s in inputs if s[0] == "sounds" for n in s[1:]])
    if not opts.keep:
        shutil.rmtree(work)
    print("window check passed")


if __name__ == "__main__":
    main()
