# The front door: `make run` starts the coloring book, `make test` runs every test.
PRESET ?= $(if $(CI),ci,default)
JOBS ?= $(shell nproc)

.PHONY: all deps build run test bench fuzz package clean

all: build

deps:
	tools/install-deps build run $(if $(filter test,$(MAKECMDGOALS)),test) $(if $(filter bench,$(MAKECMDGOALS)),bench)

build: deps
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	tools/run-book

test: build
	ctest --preset $(PRESET) -j $(JOBS)

# Benchmarks (never part of test): a Release build in build-bench, every benchmark with its JSON
# in build-bench/*.json, then start-up, memory and idle CPU of the real program under Xvfb.
bench: deps
	cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS)
	tools/bench/run.sh build-bench

package: build
	cd build && cpack -G DEB

clean:
	rm -rf build build-*
