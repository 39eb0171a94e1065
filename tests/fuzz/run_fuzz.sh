#!/usr/bin/env bash
# The fuzz targets are built with clang and libFuzzer in a build folder of their own (the
# everyday build uses g++), then each runs for a fixed time from its kept corpus.
#
#   run_fuzz.sh build <source dir> <build dir>
#   run_fuzz.sh run   <source dir> <build dir> <target> <seconds>
#
# Exit status 77 (a skipped test) when clang or its libFuzzer runtime is not installed.
# New inputs go to <build dir>/corpus/<target>; a crash leaves its input in
# <build dir>/crashes/ and fails the run: keep it under tests/data/fuzz/<target>/crashes/.
set -euo pipefail

step=$1
source_dir=$2
build_dir=$3
jobs=$(nproc 2>/dev/null || echo 4)

have_libfuzzer() {
  command -v clang++ >/dev/null 2>&1 || return 1
  echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
    clang++ -x c++ -fsanitize=fuzzer - -o /dev/null >/dev/null 2>&1
}

if ! have_libfuzzer; then
  echo "clang++ with libFuzzer is not installed (packages clang, libclang-rt-14-dev): skipped"
  exit 77
fi

case "$step" in
  build)
    # Warnings are not errors here: the code is held to g++'s warnings, and a new clang
    # warning must not hide what the fuzzers find.
    cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" \
      -DGRID_FUZZ=ON -DGRID_SANITIZE=ON -DBUILD_TESTING=OFF -DGRID_WERROR=OFF >/dev/null
    cmake --build "$build_dir" -j "$jobs" --target grid_fuzz_targets
    ;;
  run)
    target=$4
    seconds=$5
    binary="$build_dir/tests/fuzz/$target"
    kept="$source_dir/tests/data/fuzz/$target"
    found="$build_dir/corpus/$target"
    mkdir -p "$found" "$build_dir/crashes"
    case "$target" in
      # The reader's buffer holds 4096 bytes: its inputs must be able to cross that.
      puzzle_file_fuzz) max_len=10000 ;;
      # A loaded grid and up to about eighty keys: every key recomputes the whole board,
      # so short runs of keys give many more runs in the time.
      key_loop_fuzz) max_len=160 ;;
      *) max_len=4096 ;;
    esac
    # The kept inputs are read, never written: new ones go to the build folder.
    "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -malloc_limit_mb=256 \
      -max_len="$max_len" -print_final_stats=1 \
      -artifact_prefix="$build_dir/crashes/$target-" "$found" "$kept"
    ;;
  *)
    echo "usage: run_fuzz.sh build|run <source dir> <build dir> [<target> <seconds>]" >&2
    exit 2
    ;;
esac
