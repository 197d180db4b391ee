"""Reads the game's sounds out of the window's sound file (the SDL disk
driver's raw 16-bit mono samples at 48 kHz) and checks them against the
game's own numbers: the peg click (620 Hz, 10 ms), the hit beep (660 Hz,
10 ms), the title screen's tick (660 Hz, 5 ms) and the sound cues, eight
tones each.

The speaker is a square wave. A stretch of sound runs from silence to
silence. As on the PC, where every Sound reprograms the speaker's timer,
every tone starts its wave afresh, high, at its first sample: sample i of a
tone of f Hz is high when i / 48000 s falls in the first half of a cycle of
f. Inside a stretch the tones follow one another with no gap, and where one
ends and the next begins is known to the sample: it is where the wave's
pattern restarts. A tone that ends in a low half-wave shows it cut short and
the next tone's high half-wave after it; one that ends in a high half-wave
shows one longer run of high samples, its cut-short half and the next tone's
whole first half, and the next tone begins that first half's length before
the run ends. So every tone is read on its own, with its exact length: the
eight 220 Hz tones of cue 4 as eight tones of 480 samples, those of cue 5 as
eight of 240, and even cue 2's 5 ms tones, shorter than a cycle of 120 Hz.

A tone is read as the game frequency whose fresh wave matches it, sample
for sample; a wave of any other frequency reads as scraps of tones that are
none of the game's. A restart leaves no mark only where a tone ends on a
whole cycle and the next has its frequency: none of the game's tones does at
its own length, but one held late can (a 5 ms tone of cue 5 held to 20 ms is
nine whole cycles of 450 Hz), and then it is read as one longer tone.

A delay that wakes more than the clock's 10 ms late ends late on the
program's clock too, so a tone may be 11 ms or more longer than the game
says, never a little longer and never shorter. The window says when its
clock slipped and by how much (CODEFERRET_TRACE_WAITS): step by step, a tone
may be longer only by a slip recorded in that step, to the sample, and no
more tones than slips. The sound is laid ahead of what the device plays; a
tone change that comes after the device has played past its place holds the
tone under way longer, and the window says by how many samples: a tone may
be longer by such a shift of its step too (with a slip or two, or alone),
one per tone, as only the change that ends a tone can be late for it.

As a program (PYTHONPATH=tools/pylib python3 -m cftools.sound SOUND.raw
[TONE-LOG]) prints what it hears.
"""

import bisect
import math
import struct
import sys

from cftools.headless import read_tone_log

RATE_HZ = 48000
SAMPLES_PER_MS = RATE_HZ // 1000

PEG_CLICK = (620, 10)
HIT_BEEP = (660, 10)
TITLE_TICK = (660, 5)  # each peg scattered over the title screen
# Cue: (tone ms, first Hz, step Hz); every cue has eight tones.
CUES = {1: (20, 330, 30), 2: (5, 120, 40), 3: (20, 440, -24), 4: (10, 220, 0), 5: (5, 450, 0)}
# The names an input list's "sounds" line may require.
NAMES = {"click": "click", "beep": "beep", **{f"cue{c}": f"cue{c}" for c in CUES}}
LATE_WAKE_MS = 5


def cue_tones(cue):
    ms, first, step = CUES[cue]
    return [(first + k * step, ms) for k in range(8)]


# The game's sounds, each a list of (Hz, ms) tones, in the order they are tried.
SOUNDS = [(f"cue{c}", cue_tones(c)) for c in CUES] + [
    ("click", [PEG_CLICK]), ("beep", [HIT_BEEP]), ("tick", [TITLE_TICK])]
FREQS = sorted({f for _, tones in SOUNDS for f, _ in tones})


class Tone:
    """One tone of a stretch: its first sample in the stretch, its length in
    samples and its frequency (0: none of the game's)."""

    def __init__(self, start, length, freq_hz, measured_hz=0.0):
        self.start, self.length, self.freq_hz = start, length, freq_hz
        self.measured_hz = measured_hz  # of a wave that is none of the game's, from its half-waves

    def __repr__(self):
        freq = self.freq_hz or f"a wave of about {self.measured_hz:.0f}"
        return f"{freq} Hz {self.length / SAMPLES_PER_MS:.2f} ms"


def stretches(path):
    """(first sample, samples) of every stretch of sound in the file."""
    data = open(path, "rb").read()
    samples = struct.unpack(f"<{len(data) // 2}h", data[:len(data) // 2 * 2])
    found, start = [], None
    for i, v in enumerate(samples):
        if v != 0 and start is None:
            start = i
        elif v == 0 and start is not None:
            found.append((start, samples[start:i]))
            start = None
    if start is not None:
        found.append((start, samples[start:]))
    return found


def half_cycles(freq_hz, k):
    """The samples of a fresh wave before its k-th change of sign: those that
    fall before k half-cycles."""
    return -(-k * RATE_HZ // (2 * freq_hz))


def reach(samples, flips, freq_hz, start):
    """The first sample from start on where a fresh wave of freq_hz started
    there differs from the stretch, or its end."""
    n = len(samples)
    if samples[start] <= 0:
        return start
    j = bisect.bisect_right(flips, start)
    k = 1
    while True:
        want = start + half_cycles(freq_hz, k)
        got = flips[j] if j < len(flips) else n
        if want != got or want >= n:
            return min(want, got, n)
        j, k = j + 1, k + 1


def tones_of(samples):
    """The tones of a stretch, each read as the game frequency whose fresh
    wave matches it furthest. Where a tone stops matching, the next one
    began in the high run there (or the one before it), its first
    half-wave's length before that run ends. Where two readings match as
    far (a long cut-short half-wave of a tone held late), the one that
    changes tone on a whole millisecond of the stretch is taken, as the
    program's clock lays the tones out."""
    n = len(samples)
    flips = [i for i in range(1, n) if (samples[i] > 0) != (samples[i - 1] > 0)]
    highs = [(a, e) for a, e in zip([0] + flips, flips + [n]) if samples[a] > 0]
    start = 0
    freq = max(FREQS, key=lambda f: reach(samples, flips, f, 0))
    tones = []
    while True:
        end = reach(samples, flips, freq, start)
        if end >= n:
            return tones + [Tone(start, n - start, freq)]
        best = None  # (how far it matches, on a whole millisecond, start, Hz)
        runs = [(a, e) for a, e in highs if a <= end and e < n][-2:]
        for a, e in runs:
            for f in FREQS:
                b = e - half_cycles(f, 1)
                if a <= b <= end and b > start:
                    fit = (reach(samples, flips, f, b), b % SAMPLES_PER_MS == 0, b, f)
                    best = max(best or fit, fit)
        if best is None:
            return tones + [Tone(start, end - start, freq), Tone(end, n - end, 0, measured_hz(samples[end:]))]
        tones.append(Tone(start, best[2] - start, freq))
        start, freq = best[2], best[3]


def measured_hz(samples):
    """The frequency of a wave from its whole half-waves, for messages."""
    flips = [i for i in range(1, len(samples)) if (samples[i] > 0) != (samples[i - 1] > 0)]
    return RATE_HZ * (len(flips) - 1) / (2.0 * (flips[-1] - flips[0])) if len(flips) > 1 else 0.0


def lasts(got, want):
    """A tone of got samples plays one of want: as long, or held late."""
    return got == want or got >= want + LATE_WAKE_MS * SAMPLES_PER_MS


def slipped_by(slips_ms, shifts=()):
    """lasts() for a step whose clock slipped by each of slips_ms and whose
    sound was held longer by each of shifts (samples): a tone as long, or
    longer by exactly one slip or two (a late wake and the running after it
    can both fall in one tone), by one shift, or by both, to the sample."""
    slipped = {0} | {ms * SAMPLES_PER_MS for ms in slips_ms}
    slipped |= {(a + b) * SAMPLES_PER_MS for i, a in enumerate(slips_ms) for b in slips_ms[i + 1:]}
    extra = {s + h for s in slipped for h in {0, *shifts}} - {0}
    return lambda got, want: got == want or got - want in extra


def ways_to_play(tones, k, wanted, lasts=lasts):
    """The ways tones[k:] can begin with the wanted (Hz, ms) tones, each of
    its frequency and as long, or held late as lasts() allows; a tone held
    late that ends on a whole cycle may hide the restart of a wanted tone of
    its frequency after it. {tones used: fewest of them held late}."""
    after = [{} for _ in range(len(wanted) + 1)]  # after[j]: {next tone: held} once j wanted tones are played
    after[0][k] = 0

    def note(j, i, held):
        after[j][i] = min(held, after[j].get(i, held))

    for j, (freq, ms) in enumerate(wanted):
        want = ms * SAMPLES_PER_MS
        for i, held in after[j].items():
            if i >= len(tones) or tones[i].freq_hz != freq:
                continue
            length = tones[i].length
            if lasts(length, want):
                note(j + 1, i + 1, held + (length != want))
            if j + 1 < len(wanted) and wanted[j + 1][0] == freq:
                cycle = RATE_HZ // math.gcd(RATE_HZ, freq)  # the fewest samples that hold whole cycles
                second = wanted[j + 1][1] * SAMPLES_PER_MS
                if any(lasts(first, want) and lasts(length - first, second)
                       for first in range(cycle, length, cycle)):
                    note(j + 2, i + 1, held + 1)
    return {i - k: held for i, held in after[-1].items()}


class Heard:
    """What a sound file holds, told in the game's sounds."""

    def __init__(self):
        self.counts = {name: 0 for name, _ in SOUNDS}
        self.stretches = 0
        self.held = 0  # tones held late by a late wake of the program
        self.problems = []
        self.lines = []


def told(names):
    """Names in order, a run of one name as "4 clicks" or "4 x 620 Hz 10.00 ms"."""
    parts = []
    for name in names:
        if parts and parts[-1][0] == name:
            parts[-1][1] += 1
        else:
            parts.append([name, 1])
    return ", ".join(name if n == 1 else f"{n} {name}s" if name.isalpha() else f"{n} x {name}" for name, n in parts)


def listen(path, before_sample=None):
    """The sounds of the stretches that begin before before_sample (all if None)."""
    heard = Heard()
    for first, samples in stretches(path):
        if before_sample is not None and first >= before_sample:
            break
        heard.stretches += 1
        tones = tones_of(samples)
        # way[k]: how the tones before k read as the game's sounds, the
        # sound that ends there and where it began: (start, name, held).
        way = {0: None}
        for k in range(len(tones)):
            if k in way:
                for name, wanted in SOUNDS:
                    for used, held in ways_to_play(tones, k, wanted).items():
                        way.setdefault(k + used, (k, name, held))
        names, k = [], len(tones)
        if k not in way:
            k = max(way)
            heard.problems.append(
                f"at {(first + tones[k].start) / SAMPLES_PER_MS:.1f} ms: a sound that is none of the game's: "
                f"{tones[k]!r} (stretch of {len(samples) / SAMPLES_PER_MS:.2f} ms: {told([repr(t) for t in tones])})")
            names.append("?")
        while k > 0:
            k, name, held = way[k]
            heard.counts[name] += 1
            heard.held += held
            names.insert(0, name.replace("cue", "cue ") + (f" ({held} held late)" if held else ""))
        heard.lines.append(f"{first / SAMPLES_PER_MS:10.1f} ms  {len(samples) / SAMPLES_PER_MS:7.2f} ms: {told(names)}")
    return heard


def compare_step(path_stretches, want_tones, slips_ms=(), shifts=()):
    """The sound of one input's step in the window (the stretches of the
    file that begin in it) against what the headless run played in it: the
    same tones in the same order, each as long, or longer by a slip of the
    window's clock in that step (slips_ms) or a shift of its sound to catch
    up with the device (shifts, samples), no more of them than slips and
    shifts. Returns (problems, tones, tones held late)."""
    got = [t for _, samples in path_stretches for t in tones_of(samples)]
    ways = ways_to_play(got, 0, [(f, ms) for _, f, ms in want_tones], slipped_by(list(slips_ms), list(shifts)))
    window = told([repr(t) for t in got])
    headless = told([f"{f} Hz {ms} ms" for _, f, ms in want_tones])
    slipped = f" ({len(slips_ms)} slips of the clock: {', '.join(f'{ms} ms' for ms in slips_ms) or 'none'}; " \
        f"{len(shifts)} shifts of the sound: {', '.join(f'{n} samples' for n in shifts) or 'none'})"
    if len(got) in ways and ways[len(got)] <= len(slips_ms) + len(shifts):
        return [], len(want_tones), ways[len(got)]
    if len(got) in ways:
        return [f"{ways[len(got)]} tones held late, more than the clock slipped and the sound shifted: "
                f"the window played {window}; the headless run {headless}{slipped}"], len(want_tones), 0
    return [f"the window played {window or 'nothing'}; the headless run {headless or 'nothing'}{slipped}"], \
        len(want_tones), 0


def game_tone(freq_hz, ms):
    """Whether a tone of the tone log is one of the game's."""
    return any((freq_hz, ms) in tones for _, tones in SOUNDS)


def tone_log_counts(log):
    """The same counts from the headless run's tone log, (start ms, Hz, ms) lines."""
    counts = {name: 0 for name, _ in SOUNDS}
    k = 0
    while k < len(log):
        for name, tones in SOUNDS:
            run = log[k:k + len(tones)]
            if [(f, ms) for _, f, ms in run] == tones and all(a[0] + a[2] == b[0] for a, b in zip(run, run[1:])):
                counts[name] += 1
                k += len(tones)
                break
        else:
            k += 1
    return counts


if __name__ == "__main__":
    result = listen(sys.argv[1])
    print("\n".join(result.lines))
    print("heard:", result.counts)
    if len(sys.argv) > 2:
        print("tone log:", tone_log_counts(read_tone_log(sys.argv[2])))
    for problem in result.problems:
        print("problem:", problem)
