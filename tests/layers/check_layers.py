#!/usr/bin/env python3
"""Fails, naming the file and the rule it breaks, when the program's layers
do not point one way. It reads every source file's includes, each resolved
as the compiler resolves it, and, given the build, what every object file
made from the program's sources calls and defines, so that a use reaches
no layer it may not, however it is written.

  flow                 the program's loops and its start
  dialogs, screens     message boxes, Setup, code entry; title, welcome, main screen, closing
  help                 the help pager
  draw                 pictures, boxes, boards, setup bar, tallies, graphics start-up
  input                mouse layer, pointer, hit-testing, sound cues, screen places
  game | platform      rules, state, the coach's review | the services, each a folder:
      platform/run                the run's entry and settings, run-time, what is told
      platform/recording          recorder, script reader, the daily seed
      platform/devices            keyboard, mouse driver, speaker, the composed frame
      platform/graphics           graphics library, text screen, peg marks (and the fonts)
      platform/clock              the one clock and its wait loop
      platform/files | backends   files | what a backend provides
  platform/backends/sdl, headless, web      the backends

A folder uses its own files and those of the layers below it, never one
above, never a sibling of its own layer; no headers include each other in
a circle, and the files of a folder of the game do not call each other in
one. game/ and platform/ neither use the other. Only
the backends name SDL or the browser; each uses the platform and itself,
and its main also hands the game in; nothing else in the program uses them.
The game's code (every folder above but platform) reaches files, the
environment, the clock and random numbers only through the platform's
services, never through the C library. The program never uses its tests or
tools.

  check_layers.py SOURCE_DIR [BUILD_DIR]

BUILD_DIR is a built CMake build folder (its compile_commands.json names
the objects); without it only the includes are read.
"""
import json
import os
import posixpath
import re
import shlex
import subprocess
import sys

GAME_RANK = {"game": 0, "input": 1, "draw": 2, "help": 3, "dialogs": 4, "screens": 4, "flow": 5}
PLATFORM_RANK = {
    "platform/files": 0, "platform/backends": 0, "platform/clock": 1, "platform/graphics": 2,
    "platform/devices": 3, "platform/recording": 4, "platform/run": 5,
}
BACKENDS = ("platform/backends/sdl", "platform/backends/headless", "platform/backends/web")
OUTSIDE = ("tests", "tools", "bench")  # they choose their backend and may use anything
BUILT_INTO = {"third_party/fonts": "platform/graphics"}  # the tables the graphics library draws with
SOURCE = (".cpp", ".cc", ".c", ".h", ".hpp")
SKIPPED = {".git", "node_modules", "build"}

# Headers that hold nothing but the C library's (and the C++ library's)
# files, environment, clock, random numbers and threads. Any other header
# may be included; what is called from it is judged in the objects.
FORBIDDEN_HEADERS = {
    "ctime", "time.h", "chrono", "random", "fstream", "iostream", "filesystem", "thread",
    "unistd.h", "fcntl.h", "dirent.h",
}
BACKEND_HEADER = re.compile(r"^(SDL2/|SDL\w*\.h$|emscripten|X11/)")
# C names (c++filt leaves them without an argument list) of SDL, the browser and X.
BACKEND_SYMBOL = re.compile(r"^(SDL_\w+|emscripten_\w+|X[A-Z]\w+)$")
# What every backend provides (platform/backends/backend.h): the platform
# calls it there, whichever backend defines it.
BACKEND_INTERFACE = "backend::"

# What the objects of the game's code may not call, by what it reaches.
# Names as c++filt gives them, in any inline namespace of the C++ library
# (std::__1::); the fortified forms (__printf_chk) count.
STD = r"std::(__\w+::)?"
C_LIBRARY = {
    "files": r"f?open(64|at)?|__open(64)?_2|fdopen|freopen(64)?|fclose|fread|fwrite|fgetc|fgets|getc|getchar"
             r"|getc_unlocked|getchar_unlocked|_IO_getc|ungetc|fputc|fputs|putc|_IO_putc|putchar|puts"
             r"|v?f?printf|(__isoc(99|23)_)?v?f?scanf|fflush|fseeko?|ftello?|rewind|feof|ferror|clearerr"
             r"|fileno|setv?buf|perror|remove|rename(at)?|tmpfile|tmpnam|mkstemp|mkdtemp|creat|close|read"
             r"|write|pread|pwrite|lseek(64)?|f?x?stat(64)?|lx?stat(64)?|access|unlink(at)?|mkdir|rmdir"
             r"|opendir|readdir(64)?|closedir|dup2?|pipe|ioctl|fcntl|stdin|stdout|stderr"
             rf"|{STD}w?(cin|cout|cerr|clog)|{STD}ios_base::Init::.*|{STD}(__cxx11::)?basic_(i|o)?fstream.*"
             rf"|{STD}basic_filebuf.*|{STD}filesystem::.*",
    "the environment": r"getenv|secure_getenv|setenv|unsetenv|putenv|clearenv|_?_?environ|system|popen"
                       r"|exec[lv]p?e?|fork|getcwd|chdir",
    "the clock": r"time|clock|clock_gettime|gettimeofday|(local|gm)time(_r)?|mktime|timegm|strftime"
                 r"|c?a?s?ctime(_r)?|timespec_get|ftime|times|sleep|usleep|nanosleep|clock_nanosleep"
                 rf"|{STD}chrono::.*::now\(\)|{STD}this_thread::.*|pthread_cond_(timed|clock)wait"
                 rf"|{STD}condition_variable::(wait_for|wait_until|__wait_until_impl).*",
    "random numbers": r"s?rand|rand_r|s?random|[dlmjn]rand48|srand48|getrandom|getentropy|arc4random.*"
                      rf"|{STD}random_device::.*",
    "threads": rf"pthread_create|{STD}thread::.*|{STD}jthread::.*",
    "the exit": r"exit|_exit|_Exit|quick_exit|abort",
    # The doors past every name above: the kernel, or the library looked up at run time.
    "the system directly": r"syscall|dlopen|dlsym|dlvsym",
}
FORBIDDEN_SYMBOL = [(what, re.compile(r"^(__)?(" + names + r")(_chk)?$")) for what, names in C_LIBRARY.items()]

# The same calls as they read in the text: where there is no build to look
# at, and to give the line.
CALLED = ("fopen freopen fclose fread fwrite fgets fgetc getc getchar fputs fputc putc putchar fprintf printf "
          "puts perror remove rename tmpfile tmpnam getenv secure_getenv setenv unsetenv putenv rand srand random "
          "srandom drand48 time clock gettimeofday clock_gettime localtime gmtime mktime strftime sleep usleep "
          "nanosleep system exit abort open close read write").split()
CALL = re.compile(r"(?<![\w.>:])(?:std::|::)?(" + "|".join(CALLED) + r")\s*\(")
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include\b[ \t]*(?:([<"])([^>"\n]*)[>"]|(.*))', re.M)
TOKEN = re.compile(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|//[^\n]*|/\*.*?\*/', re.S)
MAIN = re.compile(r"\bint\s+main\s*\(")

GAME_CODE = tuple(GAME_RANK)
THE_C_LIBRARY = "game code reaches {what} through the C library; use the platform's services"
ANY_SERVICE = "files, the environment, the clock or random numbers"


def folder_of(path):
    """The folder a source path (relative, with '/') is judged as, or None."""
    for folder in BACKENDS + tuple(PLATFORM_RANK) + tuple(BUILT_INTO):
        if path.startswith(folder + "/"):
            return BUILT_INTO.get(folder, folder)
    if "/" not in path:
        return None
    top = path.split("/", 1)[0]
    return top if top in GAME_RANK or top in OUTSIDE or top in ("platform", "third_party") else "?"


def ranked(here, there, rank):
    if rank[there] < rank[here]:
        return None
    why = "a layer above it" if rank[there] > rank[here] else "a sibling of its own layer"
    return f"{here}/ may not use {there}/, {why}"


def broken_rule(here, there, is_main):
    """Why a file of folder here may not use one of folder there, or None."""
    if there == here or there in (None, "third_party", "platform", "?"):
        return None  # a file in no folder of its own is told so where it lies
    if there in OUTSIDE:
        return "the program never uses its tests or tools"
    if there in BACKENDS:
        return f"only {there} itself uses {there}"
    if here in BACKENDS:
        if there in PLATFORM_RANK or (there in GAME_RANK and is_main):
            return None
        return f"a backend uses the platform only (its main also hands the game in), not {there}/"
    if here in GAME_RANK:
        if there in PLATFORM_RANK:
            if here == "game":
                return "game/ may not use platform/: the two sit side by side at the bottom"
            if there == "platform/backends":
                return "what a backend provides is the platform's to call, not the game's"
            return None
        return ranked(here, there, GAME_RANK)
    if here in PLATFORM_RANK:
        if there in GAME_RANK:
            return f"{here}/ may not use {there}/: the platform knows nothing of the game"
        return ranked(here, there, PLATFORM_RANK)
    return None


def without_comments(text, keep_strings=True):
    """The text with comments blanked (lines kept), and strings too unless kept."""
    def blank(m):
        token = m.group(0)
        if token[0] == "/":
            return re.sub(r"[^\n]", " ", token)
        return token if keep_strings else '""'
    return TOKEN.sub(blank, text)


def resolve(root, path, name, quoted, include_dirs):
    """The repository file an include names, as the compiler finds it, or None."""
    for base in ([posixpath.dirname(path)] if quoted else []) + include_dirs:
        target = posixpath.normpath(posixpath.join(base, name))
        if not target.startswith("..") and os.path.isfile(os.path.join(root, target)):
            return target
    return None


def faults_of_text(root, path, text, include_dirs=("",), edges=None):
    """What is wrong with one file's includes and calls, as its text says."""
    here = folder_of(path)
    if here in (None, "third_party") or here in OUTSIDE:
        return []
    if here == "?":
        return [f"{path}: in no layer; put it in one (CONTRIBUTING.md draws them)"]
    if here == "platform":
        return [f"{path}: the platform's files live in its services' folders ({', '.join(PLATFORM_RANK)})"]
    faults = []
    is_main = MAIN.search(without_comments(text, keep_strings=False)) is not None
    code = without_comments(text)
    for m in INCLUDE.finditer(code):
        number = code.count("\n", 0, m.start()) + 1
        if m.group(3) is not None:
            faults.append(f"{path}:{number}: #include {m.group(3).strip()}: an include the check cannot follow")
            continue
        quoted, name = m.group(1) == '"', m.group(2)
        where = f"{path}:{number}: #include {m.group(1)}{name}{m.group(1) if quoted else '>'}"
        target = resolve(root, path, name, quoted, list(include_dirs))
        if ".." in name.split("/") and (target is None or folder_of(target) != here):
            faults.append(f"{where}: climbs out of {here}/ with ..; name the file from the top of the tree")
        if target is None and folder_of(name) not in (None, "?"):
            faults.append(f"{where}: names no file of the tree")
            continue
        if target is None:
            if here in GAME_CODE and (name in FORBIDDEN_HEADERS or name.startswith("sys/")):
                faults.append(f"{where}: {THE_C_LIBRARY.format(what=ANY_SERVICE)}")
            if here not in BACKENDS and BACKEND_HEADER.match(name):
                faults.append(f"{where}: only a backend names SDL or the browser")
            continue
        there = folder_of(target)
        why = broken_rule(here, there, is_main)
        if why:
            faults.append(f"{where}: {why}")
        if edges is not None and there == here:
            edges.setdefault(path, set()).add(target)
    if here in GAME_CODE:
        bare = without_comments(text, keep_strings=False)
        for m in CALL.finditer(bare):
            number = bare.count("\n", 0, m.start()) + 1
            faults.append(f"{path}:{number}: calls {m.group(1)}(): "
                          + THE_C_LIBRARY.format(what=ANY_SERVICE))
    return faults


def compiled(root, build):
    """(source, object, include folders) of every compiled file in the tree."""
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    found = []
    for entry in entries:
        args = entry.get("arguments") or shlex.split(entry["command"])
        out, dirs = None, []
        for i, arg in enumerate(args):
            value = args[i + 1] if i + 1 < len(args) else ""
            if arg == "-o":
                out = value
            elif arg.startswith("-o") and len(arg) > 2:
                out = arg[2:]
            for flag in ("-I", "-iquote", "-isystem"):
                if arg == flag:
                    dirs.append(value)
                elif arg.startswith(flag) and len(arg) > len(flag) and flag == "-I":
                    dirs.append(arg[2:])
        source = os.path.relpath(os.path.join(entry["directory"], entry["file"]), root).replace(os.sep, "/")
        if out is None or source.startswith(".."):
            continue
        inside = [os.path.relpath(os.path.join(entry["directory"], d), root).replace(os.sep, "/") for d in dirs]
        inside = ["" if d == "." else d for d in inside if not d.startswith("..")]
        found.append((source, os.path.normpath(os.path.join(entry["directory"], out)), inside))
    return found


def symbols_of(objects):
    """Per object: the symbols it defines strongly, weakly, and those it uses."""
    table = {obj: (set(), set(), set()) for obj in objects}
    objects = sorted(table)
    for start in range(0, len(objects), 200):
        out = subprocess.run(["nm", "-P", "-A", *objects[start:start + 200]], capture_output=True, text=True,
                             check=True).stdout
        for line in out.splitlines():
            obj, _, rest = line.rpartition(": ")
            words = rest.split()
            if obj not in table or len(words) < 2:
                continue
            name, kind = words[0], words[1]
            strong, weak, used = table[obj]
            if kind in "Uw":
                used.add(name)
            elif kind in "VWuv":
                weak.add(name)
            elif kind in "TDBRGSCi":
                strong.add(name)
    return table


def demangled(names):
    names = sorted(names)
    out = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True).stdout.split("\n")
    return dict(zip(names, out)) if len(out) >= len(names) else {n: n for n in names}


def faults_of_objects(root, build, calls):
    """What the program's objects call that their layer may not reach."""
    faults = []
    units = compiled(root, build)
    program = {src: obj for src, obj, _ in units if folder_of(src) not in (None, "?", "third_party") + OUTSIDE}
    for src, obj in sorted(program.items()):
        if not os.path.isfile(obj):
            faults.append(f"{src}: not built ({obj}); build before the check")
        elif os.path.getmtime(obj) < os.path.getmtime(os.path.join(root, src)):
            faults.append(f"{src}: its object is older than it; build before the check")
    table = symbols_of([obj for _, obj, _ in units if os.path.isfile(obj)])
    definer = {}
    for src, obj, _ in units:
        for name in table.get(obj, (set(),))[0]:
            definer.setdefault(name, set()).add(src)
    used_names = set().union(*(table[obj][2] for obj in program.values() if obj in table))
    names = demangled(used_names)
    for src, obj in sorted(program.items()):
        if obj not in table:
            continue
        here = folder_of(src)
        with open(os.path.join(root, src), encoding="utf-8", errors="replace") as f:
            is_main = MAIN.search(without_comments(f.read(), keep_strings=False)) is not None
        for name in sorted(table[obj][2]):
            readable = names.get(name, name)
            sources = definer.get(name, set()) - {src}
            inside = {s for s in sources if folder_of(s) not in OUTSIDE}
            for there_src in sorted(inside or sources):
                there = folder_of(there_src)
                if there in BACKENDS and readable.startswith(BACKEND_INTERFACE):
                    there_src, there = "platform/backends/backend.h", "platform/backends"
                why = broken_rule(here, there, is_main)
                if why:
                    faults.append(f"{src}: uses {readable} from {there_src}: {why}")
                if there == here:
                    calls.setdefault(src, set()).add(there_src)
            if sources:
                continue
            if here in GAME_CODE:
                for what, pattern in FORBIDDEN_SYMBOL:
                    if pattern.match(readable):
                        faults.append(f"{src}: calls {readable}: {THE_C_LIBRARY.format(what=what)}")
                        break
            if here not in BACKENDS and BACKEND_SYMBOL.match(readable):
                faults.append(f"{src}: calls {readable}: only a backend names SDL or the browser")
    return faults


def circles(edges):
    """The groups of units that use each other in a circle (Tarjan's)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(unit):
        index[unit] = low[unit] = len(index)
        stack.append(unit)
        on_stack.add(unit)
        for other in sorted(edges.get(unit, ())):
            if other == unit:
                continue
            if other not in index:
                visit(other)
                low[unit] = min(low[unit], low[other])
            elif other in on_stack:
                low[unit] = min(low[unit], index[other])
        if low[unit] == index[unit]:
            group = []
            while True:
                other = stack.pop()
                on_stack.discard(other)
                group.append(other)
                if other == unit:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    for unit in sorted(edges):
        if unit not in index:
            visit(unit)
    return found


def sources_in(root):
    for dirpath, dirnames, names in os.walk(root):
        dirnames[:] = sorted(d for d in dirnames if d not in SKIPPED and not d.startswith(".")
                             and not os.path.exists(os.path.join(dirpath, d, "CMakeCache.txt")))
        for name in sorted(names):
            if name.endswith(SOURCE):
                yield os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")


def check(root, build=None):
    """Every fault of the tree at root, with the build's objects when given."""
    include_dirs, every_dir = {}, [""]
    if build:
        for src, _, dirs in compiled(root, build):
            include_dirs[src] = dirs
            every_dir += [d for d in dirs if d not in every_dir]
    faults, includes, calls, files = [], {}, {}, 0
    for rel in sources_in(root):
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
            text = f.read()
        faults += faults_of_text(root, rel, text, include_dirs.get(rel, every_dir), includes)
        files += 1
    if build:
        faults += faults_of_objects(root, build, calls)
    # Headers that include each other, anywhere; files of the game's folders
    # that call each other (a platform service or a backend is one piece cut
    # into files that share its state, and may).
    calls = {src: targets for src, targets in calls.items() if folder_of(src) in GAME_CODE}
    for what, graph in (("include", includes), ("call", calls)):
        for group in circles(graph):
            folder = posixpath.dirname(group[0])
            names = ", ".join(posixpath.basename(u) for u in group)
            faults.append(f"{folder}/: {names} {what} each other in a circle; "
                          "give what they share a file of its own")
    return faults, files


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__.split("\n\n")[-2].strip())
    root = sys.argv[1]
    build = sys.argv[2] if len(sys.argv) == 3 else None
    faults, files = check(root, build)
    for fault in faults:
        print(fault)
    judged = "includes and objects" if build else "includes only (no build folder given)"
    print(f"layers: {files} files, {judged}, {len(faults)} faults")
    return 1 if faults or files == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
