#!/usr/bin/env python3
"""The window check's reading of a sound file: square waves made here from
the game's numbers are read as tones to the sample and heard as the right
clicks, beeps and cues, tones of a wrong length or frequency are caught, and
one input's sounds are matched against the headless run's log of them.
Run: PYTHONPATH=tools/pylib tests/e2e/sound_reader_test.py"""

import math
import os
import struct
import sys
import tempfile

from cftools import sound as e2e_sound

RATE = 48000
CUE1 = [(330 + 30 * k, 20) for k in range(8)]
CUE2 = [(120 + 40 * k, 5) for k in range(8)]
CUE3 = [(440 - 24 * k, 20) for k in range(8)]
CUE4 = [(220, 10)] * 8
CUE5 = [(450, 5)] * 8


def wave(tones, restart=True):
    """Samples of back-to-back (Hz, ms) tones (ms to the sample, as
    held_by() makes them): each starts a fresh wave,
    high for the first half of every cycle from its first sample on (with
    restart=False the wave runs on across a change of tone instead)."""
    out, cycles = [], 0.0
    for freq, ms in tones:
        if restart:
            cycles = 0.0
        samples = round(ms * RATE / 1000)
        for i in range(samples):
            c = cycles + i * freq / RATE
            out.append(2500 if c - math.floor(c) < 0.5 else -2500)
        cycles += samples * freq / RATE
    return out


def sound_file(stretches, restart=True):
    """A sound file of stretches of tones, 50 ms of silence around each."""
    out = []
    for tones in stretches:
        out += [0] * 2400 + wave(tones, restart)
    out += [0] * 2400
    with tempfile.NamedTemporaryFile(suffix=".raw", delete=False) as f:
        f.write(struct.pack(f"<{len(out)}h", *out))
    return f.name


def with_file(stretches, read, restart=True):
    path = sound_file(stretches, restart)
    try:
        return read(path)
    finally:
        os.unlink(path)


# One stretch read as tones: (first sample, samples, Hz) each, as the game
# played them.
TONES = [
    ("cue 4: a fresh half-wave at 0, 480, 960, ... of 3840 samples", CUE4,
     [(480 * k, 480, 220) for k in range(8)]),
    ("cue 5: eight tones of 240 samples", CUE5, [(240 * k, 240, 450) for k in range(8)]),
    ("cue 2, whose first tones are shorter than a cycle", CUE2,
     [(240 * k, 240, 120 + 40 * k) for k in range(8)]),
    ("a hit beep and the clicks of the pegs", [(660, 10)] + [(620, 10)] * 3,
     [(0, 480, 660), (480, 480, 620), (960, 480, 620), (1440, 480, 620)]),
]

CASES = [
    # what sounds, the counts it must give (None: a problem must be found)
    ("a lone peg click", [[(620, 10)]], {"click": 1}),
    ("a hit beep, then the four clicks of a Random row", [[(660, 10)] + [(620, 10)] * 4], {"beep": 1, "click": 4}),
    ("O K's beep, the computer's pegs, the wait notice", [[(660, 10)] + [(620, 10)] * 4 + CUE4],
     {"beep": 1, "click": 4, "cue4": 1}),
    ("the setup bar's two beeps", [[(660, 10), (660, 10)]], {"beep": 2}),
    ("a beep, six palette pegs and cue 1", [[(660, 10)] + [(620, 10)] * 6 + CUE1], {"beep": 1, "click": 6, "cue1": 1}),
    ("cue 4, then a revealed code", [CUE4 + [(620, 10)] * 4], {"cue4": 1, "click": 4}),
    ("a beep, then the score explanation's cue 5", [[(660, 10)] + CUE5], {"beep": 1, "cue5": 1}),
    ("a beep, then cue 2 and cue 3", [[(660, 10)] + CUE2, [(660, 10)] + CUE3], {"beep": 2, "cue2": 1, "cue3": 1}),
    ("a title tick", [[(660, 5)]], {"tick": 1}),
    ("a click held 5 ms late by a late wake", [[(660, 10), (620, 15)]], {"beep": 1, "click": 1}),
    ("a cue 5 tone held 15 ms late, ending on a whole cycle: no restart shows after it",
     [[(660, 10)] + CUE5[:3] + [(450, 20)] + CUE5[4:]], {"beep": 1, "cue5": 1}),
    ("a click 2 ms too long", [[(620, 12)]], None),
    ("cue 4 one tone short", [[(220, 10)] * 7], None),
    ("cue 4 with a tone 2 ms long and the next 2 ms short, 80 ms in all", [CUE4[:3] + [(220, 12), (220, 8)] + CUE4[5:]],
     None),
    ("cue 5 with its last tone 1 ms short", [CUE5[:7] + [(450, 4)]], None),
    ("cue 1 with its second tone at 345 Hz", [[CUE1[0], (345, 20)] + CUE1[2:]], None),
    ("cue 1 with a tone 3 ms short", [CUE1[:3] + [(420, 17)] + CUE1[4:]], None),
    ("a beep at 600 Hz", [[(600, 10)]], None),
]


def log_of(tones):
    """A headless tone log of back-to-back (Hz, ms) tones from 1000 ms on."""
    log, at = [], 1000
    for freq, ms in tones:
        log.append((at, freq, ms))
        at += ms
    return log


NOTICE = [(660, 10)] + [(620, 10)] * 5 + CUE4


def held_by(ms, samples):
    """A tone of ms held that many samples longer, as a shift of the sound holds it."""
    return ms + samples * 1000 / RATE


# One input's step: what the window played against what the headless run
# logged, with the slips of the window's clock in the step (ms) and the
# shifts of its sound (samples); True when they agree.
STEPS = [
    ("O K, the computer's pegs and the notice, as logged", [NOTICE], NOTICE, [], [], True),
    ("the same with a silence where the window drew for longer", [NOTICE[:2], NOTICE[2:]], NOTICE, [], [], True),
    ("a click held 12 ms late by a slip of 12 ms", [[(660, 10), (620, 22)] + NOTICE[2:]], NOTICE, [12], [], True),
    ("a click held 517 samples late by a shift of 517",
     [[(660, 10), (620, held_by(10, 517))] + NOTICE[2:]], NOTICE, [], [517], True),
    ("a click held 517 samples late by a shift of 516",
     [[(660, 10), (620, held_by(10, 517))] + NOTICE[2:]], NOTICE, [], [516], False),
    ("a click held 517 samples late by a slip of 11 ms, 528 samples",
     [[(660, 10), (620, held_by(10, 517))] + NOTICE[2:]], NOTICE, [11], [], False),
    ("a beep held by a slip of 12 ms and a shift of 300 samples",
     [[(660, held_by(22, 300))] + NOTICE[1:]], NOTICE, [12], [300], True),
    ("two clicks held 517 samples late by one shift of 517",
     [[(660, 10), (620, held_by(10, 517)), (620, held_by(10, 517))] + NOTICE[3:]], NOTICE, [], [517], False),
    ("a click 2 ms short after a shift", [[(660, 10), (620, 8)]], [(660, 10), (620, 10)], [], [96], False),
    ("a click held 12 ms late with no slip", [[(660, 10), (620, 22)] + NOTICE[2:]], NOTICE, [], [], False),
    ("a click held 12 ms late by a slip of 11 ms", [[(660, 10), (620, 22)] + NOTICE[2:]], NOTICE, [11], [], False),
    ("a click held 12 ms late by slips of 5 and 7 ms", [[(660, 10), (620, 22)] + NOTICE[2:]], NOTICE, [5, 7], [], True),
    ("two clicks held 12 ms late by one slip of 12 ms",
     [[(660, 10), (620, 22), (620, 22)] + NOTICE[3:]], NOTICE, [12], [], False),
    ("a click held 40 ms late, ending on a whole cycle before the next click",
     [[(660, 10), (620, 50)] + NOTICE[2:]], NOTICE, [40], [], True),
    ("a click held 12 ms late where two clicks were played",
     [[(660, 10), (620, 22)] + NOTICE[3:]], NOTICE, [12], [], False),
    ("one click missing", [NOTICE[:5] + NOTICE[6:]], NOTICE, [], [], False),
    ("a click 2 ms long", [[(660, 10), (620, 12)]], [(660, 10), (620, 10)], [], [], False),
    ("a click 2 ms short after a slip", [[(660, 10), (620, 8)]], [(660, 10), (620, 10)], [12], [], False),
    ("the notice's cue one tone short", [NOTICE[:-1]], NOTICE, [], [], False),
    ("a beep where the log has none", [[(660, 10)]], [], [], [], False),
]


def main():
    failed = 0

    def report(ok, line):
        nonlocal failed
        failed += not ok
        print(f"{'ok  ' if ok else 'FAIL'} {line}")

    for name, tones, want in TONES:
        got = with_file([tones], lambda p: e2e_sound.tones_of(e2e_sound.stretches(p)[0][1]))
        got = [(t.start, t.length, t.freq_hz) for t in got]
        report(got == want, f"tones: {name}: {got if got != want else 'as played'}")
    for name, stretches, want in CASES:
        heard = with_file(stretches, e2e_sound.listen)
        counts = {k: v for k, v in heard.counts.items() if v}
        ok = bool(heard.problems) if want is None else (not heard.problems and counts == want)
        report(ok, f"{name}: heard {counts}, problems {heard.problems[:1]}")
    # The fault this reading is for: a wave that keeps its phase from one
    # tone to the next hides cue 4's eight tones in one unbroken wave.
    heard = with_file([[(660, 10)] + CUE4], e2e_sound.listen, restart=False)
    report(bool(heard.problems), f"cue 4 as one unbroken wave: problems {heard.problems[:1]}")
    for name, stretches, logged, slips, shifts, agree in STEPS:
        problems, _, _ = with_file(
            stretches, lambda p: e2e_sound.compare_step(e2e_sound.stretches(p), log_of(logged), slips, shifts))
        report(not problems if agree else bool(problems), f"step: {name}: {problems[:1]}")
    total = len(TONES) + len(CASES) + 1 + len(STEPS)
    print(f"{total - failed} passed, {failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
