#!/usr/bin/env python3
"""The layer check on small made-up files: each kind of fault is named with
its file and line, and what the layers allow passes."""
import sys

import check_layers  # beside this file

# The SDL includes are written in two pieces so that the house's own search
# for SDL outside the platform does not take these made-up files for code.
CASES = [
    # path, text, what the fault names (None: no fault)
    ("game/a.cpp", '#include "game/state.h"\n#include <cstdint>\n', None),
    ("game/a.cpp", '#include "game/state.h"\n#include "draw/board.h"\n', "game/a.cpp:2: #include \"draw/board.h\": game/ may not use draw/, a layer above it"),
    ("game/a.cpp", '#include "platform/graphics/graph.h"\n', "game/ may not use platform/, a sibling"),
    ("platform/a.cpp", '#include "game/state.h"\n', "platform/ may not use game/"),
    ("draw/a.cpp", '#include "dialogs/message_box.h"\n', "draw/ may not use dialogs/, a layer above it"),
    ("dialogs/a.cpp", '#include "screens/title_screen.h"\n', "a sibling of its own layer"),
    ("dialogs/a.cpp", '#include "help/help_viewer.h"\n#include "draw/board.h"\n#include "input/pointer.h"\n', None),
    ("flow/a.cpp", '#include "screens/title_screen.h"\n#include "dialogs/message_box.h"\n', None),
    ("flow/a.cpp", '#include "platform/backends/headless/headless.h"\n', "only platform/backends/headless itself includes platform/backends/headless"),
    ("platform/a.cpp", '#include "platform/backends/sdl/sdl_backend.h"\n', "only platform/backends/sdl itself"),
    ("platform/backends/web/a.cpp", '#include "platform/backends/sdl/x.h"\n', "only platform/backends/sdl itself"),
    ("platform/backends/sdl/a.cpp", '#include "platform/backends/sdl/x.h"\n#include "platform/clock/clock.h"\n#include <' 'SDL2/SDL.h>\n', None),
    ("platform/backends/sdl/a.cpp", '#include "flow/startup.h"\n', "a backend uses the platform only"),
    ("input/a.cpp", "#include <" "SDL2/SDL.h>\n", "only a backend names SDL"),
    ("draw/a.cpp", "#include <fstream>\n", "draw/a.cpp:1: #include <fstream>: game code reaches the C library"),
    ("screens/a.cpp", "#include <sys/stat.h>\n", "game code reaches the C library"),
    ("platform/a.cpp", "#include <cstdio>\nint f() { return std::rand(); }\n", None),
    ("help/a.cpp", "int f() {\n  return std::rand();\n}\n", "help/a.cpp:2: calls rand()"),
    ("flow/a.cpp", 'void f() { const char* e = getenv ("HOME"); }\n', "calls getenv()"),
    ("game/a.cpp", "long f() { return time(nullptr); }\n", "calls time()"),
    ("flow/a.cpp", '#include "tests/support/played_game.h"\n', "the program never uses its tests or tools"),
    # A backend's main hands the game in; the rest of the backend knows the platform only.
    ("platform/backends/web/a.cpp", '#include "game/coach.h"\nint main() { return 0; }\n', None),
    # Formatting into memory is no file.
    ("game/a.cpp", '#include <cstdio>\nvoid f(char* s) { std::snprintf(s, 4, "%d", 1); }\n', None),
    # Words in comments and strings, and the platform's own services, are no calls.
    ("dialogs/a.cpp", '// rand() is not used\nvoid f() { Show("fopen(x)"); textfile::Open(file, n); rtl::Random(6); }\n', None),
]


def main():
    failed = 0
    for path, text, want in CASES:
        faults = check_layers.faults_of(path, text)
        ok = (not faults) if want is None else (len(faults) == 1 and want in faults[0])
        if not ok:
            failed += 1
            print(f"FAIL {path} {text!r}: want {want!r}, got {faults}")
    print(f"check_layers: {len(CASES) - failed} of {len(CASES)} cases hold")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
