# The front door: `make run` starts the coloring book, `make test` runs every test.
PRESET ?= $(if $(CI),ci,default)
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test asan tsan bench fuzz package windows windows-test clean

all: build

deps:
	tools/install-deps build run $(if $(filter test asan tsan fuzz,$(MAKECMDGOALS)),test) $(if $(filter bench,$(MAKECMDGOALS)),bench)

configure: deps
	cmake --preset $(PRESET) >/dev/null

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

# Only the program: a parent opening the book waits for nothing the book does not need.
run: configure
	cmake --build --preset $(PRESET) -j $(JOBS) --target tallyhue
	tools/run-book

test: build
	ctest --preset $(PRESET) -j $(JOBS)

# The unit and integration tests under AddressSanitizer and UndefinedBehaviorSanitizer, leaks
# checked (clang, build-asan); the real-binary suites (e2e, faults) and the real printer stay out.
asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# The music and sound tests, whose threads meet in the audio device, under ThreadSanitizer (clang,
# build-tsan: only what they need is built).
tsan: deps
	cmake --preset tsan >/dev/null
	cmake --build --preset tsan -j $(JOBS)
	for tests in music/music_tests music/music_linux_tests sound/sound_tests sound/sound_linux_tests; do \
	  TSAN_OPTIONS="suppressions=$(CURDIR)/tests/music/tsan.supp halt_on_error=1" SDL_VIDEODRIVER=offscreen \
	    SDL_AUDIODRIVER=dummy TALLYHUE_SOURCE_DIR=$(CURDIR) build-tsan/tests/$$tests || exit 1; \
	done

# Every fuzz target (libFuzzer, in build-asan) for FUZZ_SECONDS, side by side.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := midi_file page_file page_image instance_request
fuzz: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	fuzz/run $(FUZZ_SECONDS) build-asan $(FUZZ_TARGETS)

# Benchmarks (never part of test): a Release build in build-bench, every benchmark with its JSON
# in build-bench/*.json, then start-up, memory and idle CPU of the real program under Xvfb.
bench: deps
	cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS)
	tools/bench/run.sh build-bench

# The Windows program, cross-built with mingw-w64: build-windows/tallyhue.exe, the download
# build-windows/tallyhue-windows.zip and the installer build-windows/tallyhue-setup.exe.
# windows-test runs their tests under Wine on a private display.
windows:
	tools/install-deps windows
	cmake --preset windows >/dev/null
	cmake --build --preset windows -j $(JOBS)

windows-test: windows
	xvfb-run -a -s "-screen 0 1024x768x24" ctest --preset windows -j $(JOBS)

package: build
	cd build && cpack -G DEB

clean:
	rm -rf build build-*
