"""The game's screen and the window at scale 1, and pictures of them: what
every window and browser check shares."""

import shutil
import subprocess
import sys

SCREEN_W, SCREEN_H = 640, 350
WINDOW_W, WINDOW_H = 640, 480  # the window at scale 1
SKIP = 77  # CTest's exit code for a check that cannot run here


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def need_tools(*tools):
    for tool in tools:
        if shutil.which(tool) is None:
            fail(f"{tool} is not installed (make test installs it)")


def window_row_of(screen_y):
    """The window row at the middle of a screen row's stretched band."""
    return (2 * screen_y + 1) * WINDOW_H // (2 * SCREEN_H)


def picture_rect(w, h):
    """Where a window of w x h shows the screen: the largest whole multiple
    of 640 x 480 that fits, centred; fitted when not even one does."""
    scale = min(w // WINDOW_W, h // WINDOW_H)
    if scale >= 1:
        return (w - WINDOW_W * scale) // 2, (h - WINDOW_H * scale) // 2, WINDOW_W * scale, WINDOW_H * scale
    if w * WINDOW_H > h * WINDOW_W:
        pw = h * WINDOW_W // WINDOW_H
        return (w - pw) // 2, 0, pw, h
    ph = w * WINDOW_H // WINDOW_W
    return 0, (h - ph) // 2, w, ph


def screen_to_window(rect, sx, sy):
    """The window pixel at the middle of screen pixel (sx, sy)'s band, the
    screen shown in rect (x, y, w, h); at scale 1 (sx, window_row_of(sy))."""
    x, y, w, h = rect
    return x + (2 * sx + 1) * w // (2 * SCREEN_W), y + (2 * sy + 1) * h // (2 * SCREEN_H)


def run(args, **kw):
    return subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kw)


def ppm_pixels(ppm):
    """(width, height, RGB bytes) of a binary PPM."""
    fields, at = [], 0
    while len(fields) < 4:
        while ppm[at:at + 1].isspace():
            at += 1
        if ppm[at:at + 1] == b"#":
            at = ppm.index(b"\n", at)
            continue
        end = at
        while not ppm[end:end + 1].isspace():
            end += 1
        fields.append(ppm[at:end])
        at = end
    if fields[0] != b"P6" or fields[3] != b"255":
        fail("unexpected picture format from ImageMagick")
    width, height = int(fields[1]), int(fields[2])
    data = ppm[at + 1:at + 1 + width * height * 3]
    return width, height, data


def png_to_rgb(path):
    result = run(["convert", path, "-depth", "8", "ppm:-"])
    if result.returncode != 0:
        fail(f"cannot read {path}: {result.stderr.decode(errors='replace')}")
    return ppm_pixels(result.stdout)


def rgb_to_png(width, height, data, path):
    header = f"P6\n{width} {height}\n255\n".encode()
    subprocess.run(["convert", "ppm:-", path], input=header + data, check=True)


def describe_difference(got, want, path):
    """Writes a picture of the differing pixels and says where they are."""
    diff = bytearray(len(want))
    count, box = 0, [SCREEN_W, SCREEN_H, -1, -1]
    for i in range(0, len(want), 3):
        if got[i:i + 3] != want[i:i + 3]:
            count += 1
            x, y = (i // 3) % SCREEN_W, (i // 3) // SCREEN_W
            box = [min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y)]
            diff[i:i + 3] = b"\xff\x00\xff"
    rgb_to_png(SCREEN_W, SCREEN_H, bytes(diff), path)
    return f"{count} pixels differ, within ({box[0]},{box[1]})-({box[2]},{box[3]})"
