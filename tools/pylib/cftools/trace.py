"""The window program's trace (CODEFERRET_TRACE_WAITS), which the checks
read as it is written."""

import os
import time

from cftools.screen import fail


class Trace:
    """The window program's own account of its waits and its clock
    (CODEFERRET_TRACE_WAITS), read as it is written: "wait REAL_MS INPUTS
    SAMPLE OPENS" each time it blocks for input, having taken INPUTS keys
    and clicks, with its sound laid up to SAMPLE of the sound device's,
    opened OPENS times so far; "slip REAL_MS LATE_MS" where its clock took
    the real time, LATE_MS behind its schedule; "shift REAL_MS SAMPLES"
    where a tone change came after the sound device had played past its
    place, and the sound under way was held SAMPLES longer."""

    def __init__(self, path):
        self.path = path
        # ("wait", ms, inputs, sample, opens), ("slip", ms, late_ms) and
        # ("shift", ms, samples), in order
        self.lines = []
        self._at = 0
        self._rest = b""

    def read(self):
        if not os.path.exists(self.path):
            return
        with open(self.path, "rb") as f:
            f.seek(self._at)
            data = f.read()
        self._at += len(data)
        *whole, self._rest = (self._rest + data).split(b"\n")
        for line in whole:
            words = line.decode("ascii").split()
            if words and words[0] == "wait" and len(words) == 5:
                self.lines.append(("wait", *map(int, words[1:])))
            elif words and words[0] in ("slip", "shift") and len(words) == 3:
                self.lines.append((words[0], int(words[1]), int(words[2])))
            else:
                fail(f"{self.path}: cannot read the trace line {line!r}")

    def wait_for_input(self, game, taken, timeout_s):
        """The index of the first line saying the program blocks for input
        having taken `taken` inputs, once it is written; None if the game
        ends first or the time runs out."""
        deadline = time.monotonic() + timeout_s
        start = 0
        while True:
            self.read()
            for i in range(start, len(self.lines)):
                if self.lines[i][0] == "wait" and self.lines[i][2] == taken:
                    return i
            start = len(self.lines)
            if game.poll() is not None or time.monotonic() > deadline:
                return None
            time.sleep(0.02)

    def slips(self, first, end):
        """The slips (ms late) among lines[first:end]."""
        return [line[2] for line in self.lines[first:end] if line[0] == "slip"]

    def shifts(self, first, end):
        """The sound's catch-up shifts (samples) among lines[first:end]."""
        return [line[2] for line in self.lines[first:end] if line[0] == "shift"]
