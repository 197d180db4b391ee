#!/usr/bin/env python3
"""The window check's reading of a sound file: square waves made here from
the game's numbers are heard as the right clicks, beeps and cues, tones of a
wrong length or frequency are caught, and one input's sounds are matched
against the headless run's log of them. Run: sound_reader_test.py"""

import math
import os
import struct
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import e2e_sound  # noqa: E402

RATE = 48000
CUE1 = [(330 + 30 * k, 20) for k in range(8)]
CUE4 = [(220, 10)] * 8


def square(stretches):
    """Samples of stretches of back-to-back (Hz, ms) tones, 50 ms of silence
    around each; the wave keeps its phase across a change of tone and starts
    afresh out of silence."""
    out = []
    for tones in stretches:
        out += [0] * 2400
        phase = 0.0
        for freq, ms in tones:
            for _ in range(ms * RATE // 1000):
                out.append(2500 if (phase % 1.0) < 0.5 else -2500)
                phase += freq / RATE
    out += [0] * 2400
    return struct.pack(f"<{len(out)}h", *out)


def hear(stretches):
    with tempfile.NamedTemporaryFile(suffix=".raw", delete=False) as f:
        f.write(square(stretches))
    try:
        return e2e_sound.listen(f.name)
    finally:
        os.unlink(f.name)


CASES = [
    # what sounds, the counts it must give (None: a problem must be found)
    ("a lone peg click", [[(620, 10)]], {"click": 1}),
    ("a hit beep, then the four clicks of a Random row", [[(660, 10)] + [(620, 10)] * 4], {"beep": 1, "click": 4}),
    ("O K's beep, the computer's pegs, the wait notice", [[(660, 10)] + [(620, 10)] * 4 + CUE4],
     {"beep": 1, "click": 4, "cue4": 1}),
    ("the setup bar's two beeps", [[(660, 10), (660, 10)]], {"beep": 2}),
    ("a beep, six palette pegs and cue 1", [[(660, 10)] + [(620, 10)] * 6 + CUE1], {"beep": 1, "click": 6, "cue1": 1}),
    ("cue 4, then a revealed code", [CUE4 + [(620, 10)] * 4], {"cue4": 1, "click": 4}),
    ("a click held 5 ms late by a late wake", [[(660, 10), (620, 15)]], {"beep": 1, "click": 1}),
    ("a click 2 ms too long", [[(620, 12)]], None),
    ("cue 4 one tone short", [[(220, 10)] * 7], None),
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


# One input's step: what the window played against what the headless run
# logged; True when they agree.
STEPS = [
    ("O K, the computer's pegs and the notice, as logged", [[(660, 10)] + [(620, 10)] * 5 + CUE4],
     [(660, 10)] + [(620, 10)] * 5 + CUE4, True),
    ("the same with a silence where the window drew for longer", [[(660, 10), (620, 10)], [(620, 10)] * 4 + CUE4],
     [(660, 10)] + [(620, 10)] * 5 + CUE4, True),
    ("a click held 12 ms late, which reads as one more click", [[(660, 10), (620, 22)] + [(620, 10)] * 4 + CUE4],
     [(660, 10)] + [(620, 10)] * 5 + CUE4, True),
    ("one click missing", [[(660, 10)] + [(620, 10)] * 4 + CUE4], [(660, 10)] + [(620, 10)] * 5 + CUE4, False),
    ("a click 2 ms long", [[(660, 10), (620, 12)]], [(660, 10), (620, 10)], False),
    ("the notice's cue missing", [[(660, 10)] + [(620, 10)] * 5], [(660, 10)] + [(620, 10)] * 5 + CUE4, False),
    ("a beep where the log has none", [[(660, 10)]], [], False),
]


def compare(stretches, logged):
    with tempfile.NamedTemporaryFile(suffix=".raw", delete=False) as f:
        f.write(square(stretches))
    try:
        problems, _, _ = e2e_sound.compare_step(e2e_sound.stretches(f.name), log_of(logged))
        return problems
    finally:
        os.unlink(f.name)


def main():
    failed = 0
    for name, stretches, want in CASES:
        heard = hear(stretches)
        counts = {k: v for k, v in heard.counts.items() if v}
        ok = bool(heard.problems) if want is None else (not heard.problems and counts == want)
        failed += not ok
        print(f"{'ok  ' if ok else 'FAIL'} {name}: heard {counts}, problems {heard.problems[:1]}")
    for name, stretches, logged, agree in STEPS:
        problems = compare(stretches, logged)
        ok = not problems if agree else bool(problems)
        failed += not ok
        print(f"{'ok  ' if ok else 'FAIL'} step: {name}: {problems[:1]}")
    print(f"{len(CASES) + len(STEPS) - failed} passed, {failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
