# The two commands of the README: `make run` plays the game, `make test` runs
# every test. Both first install what is missing (Debian packages).

JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# xfonts-base: the fonts of the window's message box for a report the player must read.
RUN_PACKAGES  = cmake g++ make pkg-config libsdl2-dev zlib1g-dev xfonts-base
# The Debian package: dpkg-dev computes its dependencies and gives the build flags.
DEB_PACKAGES  = $(RUN_PACKAGES) dpkg-dev
# The web page: Debian's emscripten, and terser to shrink its glue (python3 serves the page).
WEB_PACKAGES = cmake make emscripten node-terser python3
# The package test also validates the desktop entry and the AppStream file and runs lintian;
# chromium: the browser check of the web page (with node and npm, below);
# x11-utils: xwininfo, for the window checks.
TEST_PACKAGES = $(RUN_PACKAGES) googletest libgtest-dev xvfb xauth x11-apps x11-utils imagemagick xdotool python3 libxdamage1 \
                dpkg-dev desktop-file-utils appstream lintian emscripten node-terser chromium
PREFIX ?= /usr/local
BENCH_PACKAGES = cmake g++ make libbenchmark-dev
# The fuzz targets: clang with libFuzzer and the sanitizers' runtime.
FUZZ_PACKAGES = cmake make g++ clang libclang-rt-14-dev

# make soak: the monkey plays SOAK_GAMES random games in SOAK_JOBS processes.
SOAK_GAMES ?= 100000
SOAK_JOBS ?= 2
# make fuzz: each fuzz target runs FUZZ_SECONDS with FUZZ_JOBS workers.
FUZZ_SECONDS ?= 600
FUZZ_JOBS ?= 2
SERVE_PORT ?= 8000

.PHONY: run test bench books books-check build-release build-test install deb web serve format clean soak fuzz

run:
	@tools/build/install-deps.sh $(RUN_PACKAGES)
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	cd data && ../build/release/codeferret $(ARGS)

build-release:
	@tools/build/install-deps.sh $(RUN_PACKAGES)
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

# The game where a desktop expects it: PREFIX/bin, PREFIX/share/... (see cmake/Packaging.cmake).
install: build-release
	cmake --install build/release --prefix $(PREFIX)

# build/deb/codeferret_VERSION_ARCH.deb
deb:
	@tools/build/install-deps.sh $(DEB_PACKAGES)
	JOBS=$(JOBS) tools/build/make_deb.sh build/deb

test:
	@tools/build/install-deps.sh $(TEST_PACKAGES)
	@command -v npm >/dev/null || tools/build/install-deps.sh nodejs npm
	cmake --preset web
	cmake --build --preset web -j $(JOBS)
	cmake --preset test
	cmake --build --preset test -j $(JOBS)
	ctest --preset test

# Optimised, under the sanitizers: several times faster than the test build's soak.
soak:
	@tools/build/install-deps.sh $(TEST_PACKAGES)
	cmake --preset soak
	cmake --build --preset soak -j $(JOBS)
	tools/soak/run_soak.sh build/soak/codeferret-soak $(SOAK_GAMES) $(SOAK_JOBS)

fuzz:
	@tools/build/install-deps.sh $(FUZZ_PACKAGES)
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS) --target help_pager_fuzz script_parser_fuzz recording_review_fuzz
	tools/fuzz/run_fuzz.sh build/fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)

# The expert's opening books, data/book (docs/solver.md): made anew, or
# checked byte for byte against what is committed. About 9 minutes on 4 threads.
books:
	@tools/build/install-deps.sh $(BENCH_PACKAGES)
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS) --target make_book
	build/bench/make_book data/book

books-check:
	@tools/build/install-deps.sh $(BENCH_PACKAGES)
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS) --target make_book
	bash tests/solver/books_test.sh build/bench/make_book 4x6 4x7 4x8 5x6 5x7 5x8

bench:
	@tools/build/install-deps.sh $(BENCH_PACKAGES)
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)
	build/bench/codeferret_bench

# The game in a web page: build/web holds index.html, the .js and the .wasm.
web:
	@tools/build/install-deps.sh $(WEB_PACKAGES)
	cmake --preset web
	cmake --build --preset web -j $(JOBS)

serve: web
	@echo "Open http://localhost:$(SERVE_PORT)/ (add ?seed=N, ?keyboard, ?scale=N, ?daily); Ctrl+C stops the server."
	cd build/web && python3 -m http.server $(SERVE_PORT) --bind 127.0.0.1

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h' | grep -v '^third_party/')

clean:
	rm -rf build
