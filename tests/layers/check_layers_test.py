#!/usr/bin/env python3
"""The layer check on small made-up trees, one row for each kind of fault
and for what the layers allow: each tree is compiled, as the build
compiles the program, and checked with its objects."""
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

import check_layers  # beside this file

# Headers the rows include; each row's tree holds them all.
HEADERS = {
    "game/state.h": "#pragma once\nextern int Score;\n",
    "draw/board.h": "#pragma once\nvoid DrawBoard();\n",
    "dialogs/message_box.h": "#pragma once\nvoid ShowMessage(int kind);\n",
    "screens/title_screen.h": "#pragma once\nvoid ShowTitle();\n",
    "flow/main_screen.h": "#pragma once\nvoid DrawMainScreen();\n",
    "help/help_viewer.h": "#pragma once\nvoid ShowHelp(int page);\n",
    "input/pointer.h": "#pragma once\nvoid ShowPointer();\n",
    "platform/graphics/graph.h": "#pragma once\nnamespace gfx { void Line(int x1, int y1, int x2, int y2); }\n",
    "platform/files/text_file.h": "#pragma once\n#include <cstdio>\nnamespace textfile { bool Open(); }\n",
    "platform/recording/recorder.h": "#pragma once\nnamespace rec { void NoteKey(int key); }\n",
    "platform/backends/backend.h": "#pragma once\nnamespace backend { void Present(); }\n",
    "platform/backends/sdl/sdl_backend.h": "#pragma once\nnamespace sdlbk { void Open(); }\n",
    "platform/backends/headless/headless.h": "#pragma once\nnamespace headless { void Run(); }\n",
    "tests/support/played_game.h": "#pragma once\nvoid PlayGame();\n",
}

# The definitions some rows call: present in a row's tree only when named.
HELP = ("help/help_viewer.cpp", '#include "help/help_viewer.h"\nvoid ShowHelp(int) {}\n')
DRAW_DATA = ("draw/peg_marks.cpp", "int MarksShown = 1;\n")
ENTRY = ("flow/program_entry.cpp", "void ProgramMain() {}\n")
HEADLESS = ("platform/backends/headless/headless_backend.cpp",
            '#include "platform/backends/backend.h"\nvoid backend::Present() {}\n')
TESTS = ("tests/support/played_game.cpp", '#include "tests/support/played_game.h"\nvoid PlayGame() {}\n')

ROWS = [
    # what the row shows, its files, the fault's words (None: no fault)
    ("allowed: own folder and below, the platform's services, formatting into memory",
     [("dialogs/a.cpp", '#include "help/help_viewer.h"\n#include "draw/board.h"\n#include "input/pointer.h"\n'
       '#include "platform/graphics/graph.h"\n#include <cstdio>\n#include <string>\n'
       'void F(char* s) { std::snprintf(s, 4, "%d", 1); gfx::Line(0, 0, 1, 1); }\n'),
      ("flow/a.cpp", '#include "screens/title_screen.h"\n#include "dialogs/message_box.h"\n'),
      ("game/a.cpp", '#include "state.h"\n#include "game/state.h"\n#include <cstdint>\n'
       "// rand() and fopen() in a comment, and in a string, are no calls\n"
       'const char* F() { return "fopen(x) rand()"; }\n')], None),
    ("a layer above, by name", [("game/a.cpp", '#include "draw/board.h"\n')],
     'game/a.cpp:1: #include "draw/board.h": game/ may not use draw/, a layer above it'),
    ("a layer above, through an angle include", [("draw/a.cpp", "#include <flow/main_screen.h>\n")],
     "draw/ may not use flow/, a layer above it"),
    ("a sibling", [("dialogs/a.cpp", '#include "screens/title_screen.h"\n')], "a sibling of its own layer"),
    ("game/ and platform/", [("game/a.cpp", '#include "platform/graphics/graph.h"\n')],
     "game/ may not use platform/"),
    ("the platform uses the game", [("platform/run/a.cpp", '#include "game/state.h"\n')],
     "the platform knows nothing of the game"),
    ("a platform service uses one above it", [("platform/devices/a.cpp", '#include "platform/recording/recorder.h"\n')],
     "platform/devices/ may not use platform/recording/, a layer above it"),
    ("a file directly in platform/", [("platform/a.cpp", "int F() { return 1; }\n")],
     "the platform's files live in its services' folders"),
    ("a folder that is no layer", [("coach/a.cpp", "int F() { return 1; }\n")], "in no layer"),
    (".. from the including file", [("draw/a.cpp", '#include "../flow/main_screen.h"\n')],
     "climbs out of draw/ with .."),
    (".. from the including file, judged where it lands", [("draw/a.cpp", '#include "../flow/main_screen.h"\n')],
     "draw/ may not use flow/, a layer above it"),
    (".. inside a path", [("game/a.cpp", '#include "game/../dialogs/message_box.h"\n')],
     "game/ may not use dialogs/, a layer above it"),
    ("an include of a file that is not there (a header no build compiles)",
     [("platform/devices/devices.h", '#include "platform/devices/gone.h"\n')], "names no file of the tree"),
    ("an include that cannot be followed", [("draw/a.cpp", '#define WHERE "draw/board.h"\n#include WHERE\n')],
     "an include the check cannot follow"),
    ("a backend from the program", [("flow/a.cpp", '#include "platform/backends/headless/headless.h"\n')],
     "only platform/backends/headless itself uses platform/backends/headless"),
    ("a backend from another", [("platform/backends/web/a.cpp", '#include "platform/backends/sdl/sdl_backend.h"\n')],
     "only platform/backends/sdl itself"),
    ("a backend's file other than its main uses the game",
     [("platform/backends/sdl/a.cpp", '#include "flow/main_screen.h"\n')], "a backend uses the platform only"),
    ("allowed: a backend's main hands the game in, the platform calls what a backend provides",
     [("platform/backends/headless/headless_main.cpp",
       '#include "platform/backends/headless/headless.h"\nvoid ProgramMain();\nint main() { ProgramMain(); }\n'),
      ("platform/graphics/a.cpp", '#include "platform/backends/backend.h"\nvoid F() { backend::Present(); }\n'),
      ENTRY, HEADLESS], None),
    ("what a backend provides, from the game", [("draw/a.cpp", '#include "platform/backends/backend.h"\n')],
     "what a backend provides is the platform's to call"),
    ("what a backend provides, from the game, by a bare declaration",
     [("draw/a.cpp", "namespace backend { void Present(); }\nvoid F() { backend::Present(); }\n"), HEADLESS],
     "draw/a.cpp: uses backend::Present() from platform/backends/backend.h: what a backend provides"),
    ("SDL outside a backend, by its header", [("input/a.h", "#include <SDL2/SDL.h>\n")],
     "only a backend names SDL or the browser"),
    ("SDL outside a backend, by a bare declaration",
     [("input/a.cpp", 'extern "C" int SDL_Init(unsigned flags);\nint F() { return SDL_Init(0); }\n')],
     "input/a.cpp: calls SDL_Init: only a backend names SDL"),
    ("the program uses its tests", [("flow/a.cpp", '#include "tests/support/played_game.h"\n')],
     "the program never uses its tests or tools"),
    ("the program calls into its tests by a bare declaration",
     [("flow/a.cpp", "void PlayGame();\nvoid F() { PlayGame(); }\n"), TESTS],
     "flow/a.cpp: uses PlayGame() from tests/support/played_game.cpp: the program never uses its tests"),
    ("a layer above, by a bare declaration", [("game/a.cpp", "void ShowHelp(int);\nvoid F() { ShowHelp(2); }\n"), HELP],
     "game/a.cpp: uses ShowHelp(int) from help/help_viewer.cpp: game/ may not use help/, a layer above it"),
    ("a layer above's variable, by a bare declaration",
     [("game/a.cpp", "extern int MarksShown;\nint F() { return MarksShown; }\n"), DRAW_DATA],
     "uses MarksShown from draw/peg_marks.cpp: game/ may not use draw/"),
    ("the platform calls the game's entry", [("platform/run/a.cpp", "void ProgramMain();\nvoid F() { ProgramMain(); }\n"),
                                             ENTRY],
     "platform/run/a.cpp: uses ProgramMain() from flow/program_entry.cpp: platform/run/ may not use flow/"),
    ("a C library header of files in game code", [("draw/a.h", "#include <fstream>\n")],
     "draw/a.h:1: #include <fstream>: game code reaches files, the environment"),
    ("a system header of files in game code", [("screens/a.h", "#include <sys/stat.h>\n")],
     "through the C library"),
    ("the clock, through a header that is not the clock's",
     [("game/a.cpp", "#include <condition_variable>\nlong F() {\n"
       "  return std::chrono::steady_clock::now().time_since_epoch().count();\n}\n")],
     "steady_clock::now(): game code reaches the clock through the C library"),
    ("a file call, through a platform header", [("input/a.cpp", '#include "platform/files/text_file.h"\n'
                                                 "int F() { return std::getchar(); }\n")],
     "input/a.cpp: calls getchar: game code reaches files through the C library"),
    ("a file call, by a bare declaration, named by a pointer so the text shows no call",
     [("draw/a.cpp", 'extern "C" int puts(const char*);\nint (*const Say)(const char*) = puts;\n')],
     "draw/a.cpp: calls puts: game code reaches files through the C library"),
    ("random numbers", [("flow/a.cpp", "#include <cstdlib>\nint F() {\n  return std::rand();\n}\n")],
     "flow/a.cpp:3: calls rand()"),
    ("random numbers, in the object", [("flow/a.cpp", "#include <cstdlib>\nint F() {\n  return std::rand();\n}\n")],
     "flow/a.cpp: calls rand: game code reaches random numbers through the C library"),
    ("the environment", [("help/a.cpp", '#include <cstdlib>\nconst char* F() { return getenv ("HOME"); }\n')],
     "help/a.cpp: calls getenv: game code reaches the environment through the C library"),
    ("a sleep", [("dialogs/a.cpp", "#include <unistd.h>\nvoid F() { usleep(10); }\n")],
     "calls usleep"),
    ("the kernel, past the C library's names", [("game/a.cpp", "#include <unistd.h>\n#include <sys/syscall.h>\n"
                                                 "long F() { return syscall(SYS_getpid); }\n")],
     "game/a.cpp: calls syscall: game code reaches the system directly through the C library"),
    ("allowed: the platform's services reach the C library",
     [("platform/files/a.cpp", '#include <cstdio>\n#include <cstdlib>\n'
       'int F() { std::FILE* f = std::fopen("x", "r"); return f ? std::rand() : 0; }\n')], None),
    ("files of a game folder calling each other", [("dialogs/a.cpp", "void B();\nvoid A() { B(); }\n"),
                                                   ("dialogs/b.cpp", "void A();\nvoid B() { A(); }\n")],
     "dialogs/: a.cpp, b.cpp call each other in a circle"),
    ("headers including each other", [("draw/x.h", '#pragma once\n#include "draw/y.h"\n'),
                                      ("draw/y.h", '#pragma once\n#include "draw/x.h"\n')],
     "draw/: x.h, y.h include each other in a circle"),
    ("allowed: a service's files share its state both ways",
     [("platform/graphics/core.cpp", "void Text();\nint State = 0;\nvoid Core() { Text(); }\n"),
      ("platform/graphics/text.cpp", "extern int State;\nvoid Text() { State = 1; }\n")], None),
]


def tree_of(root, files):
    for path, text in list(HEADERS.items()) + files:
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)


def build_of(root, files):
    """Compiles a tree's sources as the build does and names their objects."""
    build = os.path.join(root, "build")
    os.makedirs(build)
    with open(os.path.join(build, "CMakeCache.txt"), "w", encoding="utf-8"):
        pass  # a build folder, as the check knows one
    entries = []
    for i, (path, _) in enumerate(files):
        if not path.endswith(".cpp"):
            continue
        args = [os.environ.get("CXX", "c++"), "-std=c++20", "-I" + root, "-o", f"o{i}.o", "-c",
                os.path.join(root, path)]
        entries.append({"directory": build, "arguments": args, "file": os.path.join(root, path)})
    with open(os.path.join(build, "compile_commands.json"), "w", encoding="utf-8") as f:
        json.dump(entries, f)
    for entry in entries:
        done = subprocess.run(entry["arguments"], cwd=build, capture_output=True, text=True)
        if done.returncode != 0:
            raise RuntimeError(done.stderr)
    return build


def run_row(row):
    what, files, want = row
    with tempfile.TemporaryDirectory() as root:
        tree_of(root, files)
        try:
            faults, _ = check_layers.check(root, build_of(root, files))
        except RuntimeError as error:
            return f"FAIL {what}: does not compile:\n{error}"
    ok = (not faults) if want is None else any(want in fault for fault in faults)
    return None if ok else f"FAIL {what}: want {want!r}, got {faults}"


def main():
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        failures = [f for f in pool.map(run_row, ROWS) if f]
    for failure in failures:
        print(failure)
    print(f"check_layers: {len(ROWS) - len(failures)} of {len(ROWS)} rows hold")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
