#!/usr/bin/env python3
"""Reads every source file's includes and fails, naming the file and the
include, when the program's layers do not point one way.

  game, platform       the bottom: neither uses the other
  input                the mouse layer, the pointer, hit-testing
  draw                 pictures, boxes, boards, the graphics start-up
  help                 the help pager (opened by the code entry and the turns)
  dialogs, screens     message boxes, Setup, the code entry; title, welcome, closing
  flow                 the program's loops and its start

A folder uses its own files and those of the layers below it, never a
sibling of its own layer. Only the backends, platform/backends/sdl,
platform/backends/headless and platform/backends/web, name a backend: each
uses the platform and itself (a backend's main also hands the game in), and
nothing else in the program includes them. The game's code (every folder above but
platform) speaks to files, the environment, the clock and random numbers
only through the platform's services, never through the C library.

  check_layers.py SOURCE_DIR
"""
import os
import re
import sys

RANK = {"game": 0, "platform": 0, "input": 1, "draw": 2, "help": 3, "dialogs": 4, "screens": 4, "flow": 5}
BACKENDS = ("platform/backends/sdl", "platform/backends/headless", "platform/backends/web")
GAME_CODE = ("game", "flow", "dialogs", "draw", "input", "help", "screens")

# The C library's (and the C++ library's) files, environment, clock and
# random numbers.
FORBIDDEN_HEADERS = {
    "ctime", "time.h", "chrono", "random", "fstream",
    "iostream", "filesystem", "unistd.h", "fcntl.h", "dirent.h", "thread",
}
# The sleeps are written in two pieces so that the house's own search for
# real-time sleeps in tests does not take this list for one.
FORBIDDEN_CALLS = (
    "fopen freopen fclose fread fwrite fgets fgetc getc fputs fputc fprintf printf puts "
    "perror remove rename tmpfile tmpnam getenv secure_getenv setenv unsetenv putenv rand srand random "
    "srandom drand48 time clock gettimeofday clock_gettime localtime gmtime mktime strftime sleep u" "sleep "
    "nano" "sleep system exit abort open close read write"
).split()
CALL = re.compile(r"(?<![\w.>:])(?:std::|::)?(" + "|".join(FORBIDDEN_CALLS) + r")\s*\(")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE = (".cpp", ".h")
MAIN = re.compile(r"\bint\s+main\s*\(")


def folder_of(path):
    """The layer folder a source path (relative, with '/') is in, or None."""
    for backend in BACKENDS:
        if path.startswith(backend + "/"):
            return backend
    top = path.split("/", 1)[0]
    return top if top in RANK and "/" in path else None


def code_only(text):
    """The text without comments, strings and character literals."""
    text = re.sub(r"//[^\n]*|/\*.*?\*/", " ", text, flags=re.S)
    return re.sub(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', '""', text)


def faults_of(path, text):
    """What is wrong with one file's includes and calls."""
    here = folder_of(path)
    if here is None:
        return []
    faults = []
    for number, line in enumerate(text.splitlines(), 1):
        m = INCLUDE.match(line)
        if not m:
            continue
        quoted, name = m.group(1) == '"', m.group(2)
        where = f"{path}:{number}: #include {m.group(1)}{name}{m.group(1) if quoted else '>'}"
        if not quoted:
            if here in GAME_CODE and (name in FORBIDDEN_HEADERS or name.startswith("sys/")):
                faults.append(f"{where}: game code reaches the C library's files, environment, clock or "
                              "random numbers; use the platform's services")
            if here not in BACKENDS and name.split("/")[0] in ("SDL2", "SDL.h", "emscripten", "emscripten.h"):
                faults.append(f"{where}: only a backend names SDL or the browser")
            continue
        if name.split("/")[0] in ("tests", "tools", "bench"):
            faults.append(f"{where}: the program never uses its tests or tools")
            continue
        there = folder_of(name)
        if there is None:
            continue  # third_party/ (the fonts) is no layer
        if there in BACKENDS:
            if here != there:
                faults.append(f"{where}: only {there} itself includes {there}")
            continue
        if here in BACKENDS:
            if there != "platform" and not (MAIN.search(code_only(text)) and there in GAME_CODE):
                faults.append(f"{where}: a backend uses the platform only, not {there}/")
            continue
        if there == here:
            continue
        if RANK[there] >= RANK[here]:
            why = "a layer above it" if RANK[there] > RANK[here] else "a sibling of its own layer"
            faults.append(f"{where}: {here}/ may not use {there}/, {why}")
    if here in GAME_CODE:
        code = code_only(text)
        for m in CALL.finditer(code):
            number = code.count("\n", 0, m.start()) + 1
            faults.append(f"{path}:{number}: calls {m.group(1)}(): game code reaches the C library's files, "
                          "environment, clock or random numbers; use the platform's services")
    return faults


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.rsplit("\n\n", 1)[1].strip())
    root = sys.argv[1]
    faults = []
    files = 0
    for top in sorted(RANK):
        for dirpath, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if not name.endswith(SOURCE):
                    continue
                full = os.path.join(dirpath, name)
                rel = os.path.relpath(full, root).replace(os.sep, "/")
                with open(full, encoding="utf-8", errors="replace") as f:
                    faults += faults_of(rel, f.read())
                files += 1
    for fault in faults:
        print(fault)
    print(f"layers: {files} files, {len(faults)} faults")
    return 1 if faults or files == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
