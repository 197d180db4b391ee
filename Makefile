# The two commands of the README: `make run` plays the game, `make test` runs
# every test. Both first install what is missing (Debian packages).

JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# xfonts-base: the fonts of the window's message box for a report the player must read.
RUN_PACKAGES  = cmake g++ make pkg-config libsdl2-dev xfonts-base
# x11-utils: xwininfo, for the window checks.
TEST_PACKAGES = $(RUN_PACKAGES) googletest libgtest-dev xvfb xauth x11-apps x11-utils imagemagick xdotool python3 libxdamage1
BENCH_PACKAGES = cmake g++ make libbenchmark-dev

.PHONY: run test bench build-release build-test format clean

run:
	@tools/install-deps.sh $(RUN_PACKAGES)
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	cd data && ../build/release/codeferret $(ARGS)

build-release:
	@tools/install-deps.sh $(RUN_PACKAGES)
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

test:
	@tools/install-deps.sh $(TEST_PACKAGES)
	cmake --preset test
	cmake --build --preset test -j $(JOBS)
	ctest --preset test

bench:
	@tools/install-deps.sh $(BENCH_PACKAGES)
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)
	build/bench/codeferret_bench

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h' | grep -v '^third_party/')

clean:
	rm -rf build
