"""The headless runner as the window and browser checks use it: the
pictures and tones it shows at each wait for input."""

import os

from cftools.screen import fail, run


def keyboard_mode(inputs):
    return ("keyboard",) in inputs


def make_references(opts, inputs, work):
    """Runs the inputs headless, with a shot before each; returns the shots
    that exist (the program may end before the last inputs) and the exit code."""
    script = ["# made by the window checks (cftools.headless)"]
    shots, tone_logs = [], []
    for k, step in enumerate(inputs):
        if step[0] in ("click", "key"):
            shot = os.path.join(work, f"want_{k:02d}.png")
            shots.append(shot)
            tones = os.path.join(work, f"want_tones_{k:02d}.txt")
            tone_logs.append(tones)
            script.append(f"shot {shot} cursor")
            script.append(f"tones {tones}")  # the log so far, as of this wait for input
            # A player takes a moment, so tones on either side of a wait stay apart.
            script.append("wait 1000")
            script.append(f"click {step[1]} {step[2]} {step[3]}" if step[0] == "click" else f"key {step[1]}")
    script_path = os.path.join(work, "inputs.script")
    with open(script_path, "w", encoding="ascii") as f:
        f.write("\n".join(script) + "\n")
    mode = ["--keyboard"] if keyboard_mode(inputs) else []
    result = run([opts.headless, "--seed", "1", *mode, "--cwd", opts.data, script_path], timeout=120)
    if result.returncode == 2:
        fail(f"the headless runner refused the script: {result.stderr.decode(errors='replace')}")
    logs = [read_tone_log(t) for t, s in zip(tone_logs, shots) if os.path.exists(s)]
    return [s if os.path.exists(s) else None for s in shots], result.returncode, logs


def read_tone_log(path):
    """(start ms, Hz, length ms) of each tone the headless run played."""
    if not os.path.exists(path):
        return []
    return [tuple(int(v) for v in line.split()) for line in open(path, encoding="ascii") if line.strip()]
