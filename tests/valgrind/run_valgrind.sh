#!/usr/bin/env bash
# The three programs run through pipes, as CI and users with redirected input run them,
# and gridpad's flow tests (the program itself only says there is no display), all under
# Valgrind's memcheck in a build without the sanitizers. Any memcheck error, or a
# definitely lost block, fails the run.
#
#   run_valgrind.sh <source dir> <build dir>
set -euo pipefail

source_dir=$1
build_dir=$2
jobs=$(nproc 2>/dev/null || echo 4)
memcheck_failed=99

if ! command -v valgrind >/dev/null 2>&1; then
  echo "valgrind is not installed (apt-get install valgrind)" >&2
  exit 1
fi

cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRID_SANITIZE=OFF \
  >/dev/null
cmake --build "$build_dir" -j "$jobs" --target gridmake gridrate gridpad gridpad_flow_tests \
  puzzle_file_fuzz_replay line_input_fuzz_replay key_loop_fuzz_replay

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# check <name> <expected status> <input> <program> [arguments...]
check() {
  local name=$1 expected=$2 input=$3
  shift 3
  local status=0
  printf '%b' "$input" | (cd "$work" && valgrind -q --error-exitcode=$memcheck_failed \
    --leak-check=full --errors-for-leak-kinds=definite "$@") >"$work/out.txt" 2>"$work/err.txt" ||
    status=$?
  if [[ $status -eq $memcheck_failed ]] || [[ $expected != any && $status -ne $expected ]]; then
    echo "FAIL $name: status $status (expected $expected)"
    sed 's/^/    /' "$work/err.txt" | tail -40
    failures=$((failures + 1))
  else
    echo "ok   $name (status $status)"
  fi
}

for key in 1 2 3 4; do
  check "gridmake key $key, saved" 0 "${key}yvg$key\r" "$build_dir/bin/gridmake"
  [[ -s "$work/vg$key.txt" ]] || { echo "FAIL gridmake key $key saved nothing"; failures=$((failures + 1)); }
done
check "gridmake not saved" 0 "1n" "$build_dir/bin/gridmake"
check "gridmake input ends at the menu" 2 "" "$build_dir/bin/gridmake"
check "gridmake save into a missing folder" any "1ynone/x\r" "$build_dir/bin/gridmake"
check "gridrate saved" 0 "yvgrate\r" "$build_dir/bin/gridrate"
[[ -s "$work/vgrate.txt" ]] || { echo "FAIL gridrate saved nothing"; failures=$((failures + 1)); }
check "gridrate input ends at the question" 2 "" "$build_dir/bin/gridrate"
check "gridpad without a display" any "n" env -u DISPLAY -u WAYLAND_DISPLAY \
  "$build_dir/bin/gridpad"
check "gridpad flow tests" 0 "" "$build_dir/bin/gridpad_flow_tests"
for target in puzzle_file line_input key_loop; do
  check "${target} fuzz inputs" 0 "" "$build_dir/${target}_fuzz_replay"
done

if ((failures)); then
  echo "$failures valgrind run(s) failed"
  exit 1
fi
echo "valgrind: every run clean"
