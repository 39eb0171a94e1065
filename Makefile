# Thin wrapper over the CMake presets so the everyday commands stay short.
JOBS ?= $(shell nproc)
# cmake --build runs make again underneath: its Entering/Leaving directory lines say nothing.
MAKEFLAGS += --no-print-directory

.PHONY: build-deps test-deps run run-gridrate run-gridpad build test test-release bench signature signature-update clean format format-check

# The Debian packages a build (or every test) needs, installed only when missing.
build-deps:
	@tools/install-deps.sh build

test-deps:
	@tools/install-deps.sh test

build: build-deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

# Each builds only its program.
run: PROGRAM = gridmake
run-gridrate: PROGRAM = gridrate
run-gridpad: PROGRAM = gridpad
run run-gridrate run-gridpad: build-deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target $(PROGRAM)
	./build/release/bin/$(PROGRAM)

# The sources as .clang-format lays them out; `make format` rewrites them so.
format-check:
	git ls-files '*.cpp' '*.hpp' | xargs clang-format --dry-run --Werror

format:
	git ls-files '*.cpp' '*.hpp' | xargs clang-format -i

# The layout check, then every test under AddressSanitizer and UndefinedBehaviorSanitizer;
# then the deterministic tests once more in a plain Release tree (-O3, warnings as errors),
# so that neither an optimiser warning nor a fault that only optimised code shows can pass
# unseen.
test: test-deps format-check
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev -j $(JOBS)
	cmake --preset plain-release >/dev/null
	cmake --build --preset plain-release -j $(JOBS)
	ctest --preset plain-release -j $(JOBS)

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
	./build/release/grid_signature --passes

signature-update:
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target grid_signature
	./build/release/grid_signature --write tests/data/signature.txt
	./build/release/grid_signature --passes --write tests/data/pass_signature.txt

.PHONY: soak valgrind fuzz
# Long seeded soak runs of the generating flows in the release build (the test suite runs a
# few hundred puzzles per case).
SOAK_COUNT ?= 10000
soak:
	cmake --preset release -DGRID_SOAK_TIMEOUT=7200 >/dev/null
	cmake --build --preset release -j $(JOBS) --target soak_tests
	GRID_SOAK_COUNT=$(SOAK_COUNT) ctest --test-dir build/release -L soak -j $(JOBS) \
	  --timeout 7200 --output-on-failure

# The three programs' pipe runs and gridpad's flow tests under Valgrind's memcheck, in a
# build without the sanitizers.
valgrind:
	tests/valgrind/run_valgrind.sh $(CURDIR) $(CURDIR)/build/valgrind

# Each fuzz target for FUZZ_SECONDS in a clang build of its own (the test suite runs each
# for a few seconds). A crash input is left in build/fuzz/crashes/.
FUZZ_SECONDS ?= 300
fuzz:
	tests/fuzz/run_fuzz.sh build $(CURDIR) $(CURDIR)/build/fuzz
	for target in puzzle_file_fuzz line_input_fuzz key_loop_fuzz; do \
	  tests/fuzz/run_fuzz.sh run $(CURDIR) $(CURDIR)/build/fuzz $$target $(FUZZ_SECONDS) \
	    || exit 1; \
	done

.PHONY: package
# The Debian package of the suite, built as Debian builds packages (its flags, full
# hardening, the programs in /usr/games): build/package/packages/*.deb.
package:
	@tools/install-deps.sh package
	packaging/build-deb.sh build/package build/package/packages

clean:
	rm -rf build
