#!/usr/bin/env python3
"""Reads the game's sounds out of the window's sound file (the SDL disk
driver's raw 16-bit mono samples at 48 kHz) and checks them against the
game's own numbers: the peg click (620 Hz, 10 ms), the hit beep (660 Hz,
10 ms) and the sound cues, eight tones each.

The speaker is a square wave. A stretch of sound runs from silence to
silence and its length is exact to the sample. Inside a stretch, tones
follow one another with no gap, and the wave keeps its phase from one tone
to the next, so where one tone ends and the next begins is seen only as a
change in the length of the half-waves: such a boundary is known to within
one half-wave (at most 2.3 ms, at 220 Hz). Every stretch must still add up,
to the sample, to the lengths of the tones it is made of.

Eight back-to-back tones of one frequency (cue 4, 220 Hz, and cue 5,
450 Hz) make one unbroken square wave: the wave only restarts its phase when
it comes out of silence, so the file cannot show where one of the eight
ends. For those the check is that the wave runs on unbroken, every half-wave
as long as the frequency gives, for exactly eight tone lengths.

Usage as a program: e2e_sound.py SOUND.raw [TONE-LOG] prints what it hears.
"""

import struct
import sys

RATE_HZ = 48000
SAMPLES_PER_MS = RATE_HZ // 1000

PEG_CLICK = (620, 10)
HIT_BEEP = (660, 10)
TITLE_TICK = (660, 5)  # each peg scattered over the title screen
# Cue: (tone ms, first Hz, step Hz); every cue has eight tones. Cue 2's
# tones (5 ms from 120 Hz) are shorter than two half-waves of their
# frequency, too short to be told apart here, so it is left out.
CUES = {1: (20, 330, 30), 3: (20, 440, -24), 4: (10, 220, 0), 5: (5, 450, 0)}
# The names an input list's "sounds" line may require.
NAMES = {"click": "click", "beep": "beep", "cue1": "cue1", "cue3": "cue3", "cue4": "cue4", "cue5": "cue5"}
LATE_WAKE_MS = 5
FREQ_TOLERANCE = 0.006  # measured over whole half-waves; cue 3's 416 Hz and cue 1's 420 Hz are 1 % apart


def cue_tones(cue):
    ms, first, step = CUES[cue]
    return [(first + k * step, ms) for k in range(8)]


class Piece:
    """A run of half-waves of one frequency inside a stretch of sound."""

    def __init__(self, waves):
        self.waves = waves  # half-wave lengths in samples
        self.start = 0.0
        self.length = float(sum(waves))
        self.tolerance = 0.0  # how far the measured length may be off, in samples
        self.freq_hz = 0.0

    def __repr__(self):
        return f"{self.freq_hz:.0f} Hz {self.length / SAMPLES_PER_MS:.2f} ms"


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


def half_waves(samples):
    waves, length = [], 1
    for a, b in zip(samples, samples[1:]):
        if (a > 0) == (b > 0):
            length += 1
        else:
            waves.append(length)
            length = 1
    waves.append(length)
    return waves


def pieces_of(samples):
    """Splits a stretch into pieces of one frequency each. A half-wave that
    holds a change of tone fits neither side: it is shared between them."""
    waves = half_waves(samples)
    groups = []
    for k, w in enumerate(waves):
        if groups:
            current = groups[-1]
            period = sum(current) / len(current)
            last_cut_short = k == len(waves) - 1 and w < period + 1
            if abs(w - period) <= 1.0 or last_cut_short:
                current.append(w)
                continue
        groups.append([w])
    pieces = [Piece(g) for g in groups]
    # One or two odd half-waves between two pieces hold a change of tone:
    # half of them goes to each side, and both sides' lengths are only known
    # to within them and a half-wave more.
    kept, shared = [], []  # shared[k]: samples of the odd half-waves before kept[k]
    pending = 0
    for k, p in enumerate(pieces):
        if len(p.waves) <= 2 and kept and k < len(pieces) - 1:
            pending += p.length
            continue
        if pending:
            kept[-1].length += pending / 2
            p.length += pending / 2
        shared.append(pending)
        pending = 0
        kept.append(p)
    at = 0.0
    for k, p in enumerate(kept):
        p.start = at
        at += p.length
        inner = p.waves[1:] if k > 0 else p.waves
        inner = inner[:-1] if len(inner) > 1 else inner  # the last half-wave may be cut short
        p.freq_hz = RATE_HZ * len(inner) / (2.0 * sum(inner))
    for k in range(1, len(kept)):
        halves = max(RATE_HZ / (2.0 * kept[k - 1].freq_hz), RATE_HZ / (2.0 * kept[k].freq_hz))
        kept[k - 1].tolerance += shared[k] / 2 + halves
        kept[k].tolerance += shared[k] / 2 + halves
    merged = kept
    return merged


def near(freq_hz, want_hz):
    return abs(freq_hz - want_hz) <= want_hz * FREQ_TOLERANCE


def whole_tones(piece, tone_ms):
    """(n, late samples, fewest n) when the piece lasts n tones of tone_ms,
    or None. A delay that wakes more than the clock's 4 ms late ends late on
    the program's clock too, so a tone may be 5 ms or more longer, never a
    little longer and never shorter. A piece held late could also be fewer
    tones held longer: it lasts at least one tone, at most n."""
    unit = tone_ms * SAMPLES_PER_MS
    slack = piece.tolerance + 0.5
    most = int((piece.length + slack) // unit)
    for n in range(most, 0, -1):
        if abs(piece.length - n * unit) <= slack:
            return n, 0, n
    for n in range(most, 0, -1):
        extra = piece.length - n * unit
        if extra >= LATE_WAKE_MS * SAMPLES_PER_MS - slack:
            return n, extra, 1
    return None


def unbroken(piece, freq_hz):
    """Every whole half-wave is as long as the frequency gives, to the sample."""
    half = RATE_HZ / (2.0 * freq_hz)
    inner = piece.waves[1:-1]
    return all(abs(w - half) < 1.0 for w in inner)


class Heard:
    """What a sound file holds, told in the game's sounds."""

    def __init__(self):
        self.counts = {"click": 0, "beep": 0, "tick": 0, **{f"cue{c}": 0 for c in CUES}}
        self.fewest = {name: 0 for name in self.counts}  # what held tones may hide: added to counts, the fewest there can be
        self.stretches = 0
        self.late_stretches = 0  # stretches with a tone held late by a late wake of the program
        self.problems = []
        self.lines = []


def listen(path, before_sample=None):
    """The sounds of the stretches that begin before before_sample (all if None)."""
    heard = Heard()
    for first, samples in stretches(path):
        if before_sample is not None and first >= before_sample:
            break
        heard.stretches += 1
        pieces = pieces_of(samples)
        at_ms = first / SAMPLES_PER_MS
        told, nominal, late, k = [], 0, 0.0, 0
        while k < len(pieces):
            p = pieces[k]
            step = explain(pieces, k, heard)
            if step is None:
                heard.problems.append(f"at {at_ms:.1f} ms: a sound that is none of the game's: {p!r} "
                                      f"(stretch of {len(samples) / SAMPLES_PER_MS:.2f} ms: {pieces!r})")
                nominal = None
                break
            name, used, samples_meant, held = step
            told.append(name + (f" (held {held / SAMPLES_PER_MS:.1f} ms late)" if held else ""))
            nominal += samples_meant
            late += held
            k += used
        if nominal is not None:
            # The stretch is exact to the sample: its tones add up to it, and
            # a tone held late by a late wake is held by whole milliseconds.
            # The stretch is exact to the sample: no shorter than its tones. A
            # tone held late makes it longer, and where that is a tone's length
            # or more, the file cannot tell a held tone from one more tone.
            over = len(samples) - nominal
            if late or over > 0:
                heard.late_stretches += 1
            if over < 0:
                heard.problems.append(f"at {at_ms:.1f} ms: the stretch lasts {len(samples)} samples, "
                                      f"its tones {' + '.join(told)} add up to {nominal}")
        heard.lines.append(f"{at_ms:10.1f} ms  {len(samples) / SAMPLES_PER_MS:7.2f} ms: {', '.join(told)}")
    return heard


def explain(pieces, k, heard):
    """(name, pieces used, samples the sound lasts, samples it was held late)
    for the sound that starts at pieces[k], counted into heard; None if it
    is none of the game's."""
    p = pieces[k]
    for cue in (1, 3):
        tones = cue_tones(cue)
        run = pieces[k:k + 8]
        fits = [whole_tones(q, ms) if near(q.freq_hz, f) else None for q, (f, ms) in zip(run, tones)]
        if len(run) == 8 and all(fit is not None and fit[2] == 1 for fit in fits):
            heard.counts[f"cue{cue}"] += 1
            return f"cue {cue}", 8, 8 * tones[0][1] * SAMPLES_PER_MS, sum(fit[1] for fit in fits)
    for cue in (4, 5):
        ms, freq, _ = CUES[cue]
        if near(p.freq_hz, freq):
            fit = whole_tones(p, 8 * ms)
            if fit is None or fit[2] != 1:
                heard.problems.append(f"{freq} Hz for {p.length / SAMPLES_PER_MS:.2f} ms, not cue {cue}'s 8 x {ms} ms")
                return None
            if not unbroken(p, freq):
                heard.problems.append(f"cue {cue}'s {freq} Hz wave breaks: half-waves {sorted(set(p.waves))}")
            heard.counts[f"cue{cue}"] += 1
            return f"cue {cue}", 1, 8 * ms * SAMPLES_PER_MS, fit[1]
    for name, (freq, ms) in (("click", PEG_CLICK), ("beep", HIT_BEEP)):
        if near(p.freq_hz, freq):
            fit = whole_tones(p, ms)
            if fit is None and name == "beep" and len(pieces) == 1 and whole_tones(p, TITLE_TICK[1]) == (1, 0, 1):
                heard.counts["tick"] += 1
                return "title tick", 1, TITLE_TICK[1] * SAMPLES_PER_MS, 0
            if fit is None:
                return None
            n, late, fewest = fit
            heard.counts[name] += n
            heard.fewest[name] += fewest - n
            return (f"{n} {name}s" if n > 1 else name), 1, n * ms * SAMPLES_PER_MS, late
    return None


def game_tone(freq_hz, ms):
    """Whether a tone of the tone log is one of the game's: a click, a beep,
    a title tick or a tone of a cue."""
    return (freq_hz, ms) in (PEG_CLICK, HIT_BEEP, TITLE_TICK) or any(
        (freq_hz, ms) in cue_tones(cue) for cue in CUES) or (ms == 5 and freq_hz in range(120, 401, 40))


def merged_runs(items):
    """Consecutive (Hz, samples, tolerance) with one frequency, silences
    between them or not, as one run."""
    runs = []
    for freq, length, tolerance in items:
        if runs and near(freq, runs[-1][0]) and near(runs[-1][0], freq):
            runs[-1][1] += length
            runs[-1][2] += tolerance
        else:
            runs.append([freq, length, tolerance])
    return runs


def compare_step(path_stretches, want_tones):
    """The sound of one input's step in the window (the stretches of the
    file that begin in it) against what the headless run played in it, both
    read as runs of one frequency: the same frequencies in the same order,
    each lasting as long, or held 5 ms or more longer by a late wake.
    Returns (problems, runs, runs held late)."""
    got = merged_runs([(p.freq_hz, p.length, p.tolerance) for _, samples in path_stretches
                       for p in pieces_of(samples)])
    want = merged_runs([(f, ms * SAMPLES_PER_MS, 0) for _, f, ms in want_tones])
    problems, late = [], 0
    told = " ".join(f"{f:.0f} Hz {n / SAMPLES_PER_MS:.1f} ms" for f, n, _ in got)
    meant = " ".join(f"{f} Hz {n / SAMPLES_PER_MS:.0f} ms" for f, n, _ in want)
    if len(got) != len(want) or not all(near(g[0], w[0]) for g, w in zip(got, want)):
        return [f"the window played {told or 'nothing'}, the headless run {meant or 'nothing'}"], len(got), 0
    for (freq, length, tolerance), (_, want_length, _) in zip(got, want):
        extra = length - want_length
        if abs(extra) <= tolerance + 0.5:
            continue
        if extra >= LATE_WAKE_MS * SAMPLES_PER_MS - tolerance - 0.5:
            late += 1
            continue
        problems.append(f"{freq:.0f} Hz lasts {length / SAMPLES_PER_MS:.2f} ms in the window, "
                        f"{want_length / SAMPLES_PER_MS:.0f} ms in the headless run ({told} against {meant})")
    return problems, len(got), late


def tone_log_counts(log):
    """The same counts from the headless run's tone log, (start ms, Hz, ms) lines."""
    counts = {"click": 0, "beep": 0, "tick": 0, **{f"cue{c}": 0 for c in CUES}}
    k = 0
    while k < len(log):
        for cue in CUES:
            tones = cue_tones(cue)
            run = log[k:k + 8]
            if len(run) == 8 and all((f, ms) == (t[1], t[2]) for (f, ms), t in zip(tones, run)) and all(
                    a[0] + a[2] == b[0] for a, b in zip(run, run[1:])):
                counts[f"cue{cue}"] += 1
                k += 8
                break
        else:
            tone = (log[k][1], log[k][2])
            if tone == PEG_CLICK:
                counts["click"] += 1
            elif tone == HIT_BEEP:
                counts["beep"] += 1
            elif tone == TITLE_TICK:
                counts["tick"] += 1
            k += 1
    return counts


def read_tone_log(path):
    return [tuple(int(v) for v in line.split()) for line in open(path, encoding="ascii") if line.strip()]


if __name__ == "__main__":
    result = listen(sys.argv[1])
    print("\n".join(result.lines))
    print("heard:", result.counts)
    if len(sys.argv) > 2:
        print("tone log:", tone_log_counts(read_tone_log(sys.argv[2])))
    for problem in result.problems:
        print("problem:", problem)
