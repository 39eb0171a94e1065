# Thin wrapper over the CMake presets so the everyday commands stay short.
JOBS ?= $(shell nproc)

.PHONY: run run-gridrate run-gridpad build test test-release bench signature signature-update clean

build:
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

run: build
	./build/release/generator/gridmake

run-gridrate: build
	./build/release/solver/gridrate

run-gridpad: build
	./build/release/player/gridpad

# Every test, under AddressSanitizer and UndefinedBehaviorSanitizer.
test:
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev -j $(JOBS)

test-release:
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	ctest --preset release -j $(JOBS)

bench:
	cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS)
	./build/bench/bench/grid_bench

# The behaviour signature: one checksum over fixed seeds and corpora. A commit that changes
# behaviour on purpose runs signature-update and says why.
signature:
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target grid_signature
	./build/release/grid_signature

signature-update:
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target grid_signature
	./build/release/grid_signature --write tests/data/signature.txt

.PHONY: package
# The Debian package of the suite, from the release build: build/release/packages/*.deb.
package: build
	cd build/release && cpack -B packages

clean:
	rm -rf build
