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

package: build
	cd build && cpack -G DEB

clean:
	rm -rf build build-*
