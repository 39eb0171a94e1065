#!/usr/bin/env bash
# Our generators side by side with two independent puzzle generators from Debian, in one
# run on one machine: qqwing and the command-line generator of sgt-puzzles' "solo"
# (/usr/games/sgt-solo). Both peers are run as black boxes and timed over many puzzles
# with 180-degree symmetry; ours are the whole-puzzle benchmarks of grid_bench, with the
# half-turn symmetry chosen.
#
#   bench/peers.sh            (from the repository root)
#   BUILD=build-perf SCALE=2 bench/peers.sh
#
# BUILD is the build directory of an optimised configuration with GRID_BENCH=ON (default
# build/bench, made with the bench preset when missing). SCALE multiplies the number of
# puzzles each peer generates.
set -euo pipefail

BUILD=${BUILD:-build/bench}
SCALE=${SCALE:-1}
SOLO=/usr/games/sgt-solo

install_peers() {
  missing=""
  command -v qqwing >/dev/null 2>&1 || missing="$missing qqwing"
  [ -x "$SOLO" ] || missing="$missing sgt-puzzles"
  [ -z "$missing" ] && return 0
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  echo "installing$missing" >&2
  $sudo apt-get install -y --no-install-recommends $missing >&2
}

build_ours() {
  if [ "$BUILD" = build/bench ]; then
    cmake --preset bench >/dev/null
  fi
  cmake --build "$BUILD" -j "$(nproc)" --target grid_bench gridmake gridrate >/dev/null
}

# Milliseconds of processor time per puzzle for one of our benchmarks (CSV: cpu_time, unit).
ours() {
  "$BUILD/bench/grid_bench" --benchmark_filter="$1" --benchmark_format=csv 2>/dev/null |
    awk -F, 'NR == 2 {
      t = $4; u = $5
      if (u == "ns") t /= 1e6; else if (u == "us") t /= 1e3; else if (u == "s") t *= 1e3
      printf "%.4f\n", t }'
}

# Milliseconds of processor time (user + system) per puzzle: the command makes $1 puzzles.
peer() {
  local count=$1
  shift
  local TIMEFORMAT='%3U %3S' spent
  spent=$({ time "$@" >/dev/null 2>&1; } 2>&1)
  awk -v t="$spent" -v n="$count" 'BEGIN { split(t, p, " "); printf "%.4f\n", (p[1] + p[2]) * 1000 / n }'
}

qqwing_level() {  # $1 = count, $2 = difficulty or "" for none asked
  n=$(($1 * SCALE))
  if [ -n "$2" ]; then
    peer "$n" qqwing --generate "$n" --difficulty "$2" --symmetry rotate180 --one-line
  else
    peer "$n" qqwing --generate "$n" --symmetry rotate180 --one-line
  fi
}

solo_level() {  # $1 = count, $2 = difficulty letter (b, i, a, e)
  n=$(($1 * SCALE))
  peer "$n" "$SOLO" --generate "$n" "3x3r2d$2"
}

row() {  # level, our ms, peer name, peer ms
  awk -v l="$1" -v o="$2" -v p="$3" -v q="$4" 'BEGIN {
    printf "%-9s %9.3f %9.1f   %-22s %9.3f %9.1f   %7.1fx\n", l, o, 1000 / o, p, q, 1000 / q, q / o }'
}

install_peers
build_ours

echo "machine: $(nproc) processors, $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)"
echo "peers:   qqwing $(dpkg-query -W -f '${Version}' qqwing)," \
  "sgt-puzzles $(dpkg-query -W -f '${Version}' sgt-puzzles)"
echo
printf "%-9s %9s %9s   %-22s %9s %9s   %8s\n" level "ours ms" "ours /s" peer "peer ms" "peer /s" ratio

# Ours with the half-turn symmetry chosen, as the peers are asked for theirs; the menu's
# own puzzles (each drawing its symmetry type) are listed after the table.
key1=$(ours '^BM_GridmakePuzzleHalfTurn/1/')
key2=$(ours '^BM_GridmakePuzzleHalfTurn/2/')
key3=$(ours '^BM_GridmakePuzzleHalfTurn/3/')
rater=$(ours '^BM_GridratePuzzle')

row "key 1" "$key1" "solo basic" "$(solo_level 4000 b)"
row "key 1" "$key1" "qqwing easy" "$(qqwing_level 400 easy)"
row "key 2" "$key2" "solo intermediate" "$(solo_level 300 i)"
row "key 2" "$key2" "qqwing intermediate" "$(qqwing_level 80 intermediate)"
row "key 3" "$key3" "solo advanced" "$(solo_level 120 a)"
row "key 3" "$key3" "solo extreme" "$(solo_level 160 e)"
row "key 3" "$key3" "qqwing expert" "$(qqwing_level 150 expert)"
row "gridrate" "$rater" "qqwing (any)" "$(qqwing_level 600 "")"
echo
echo "menu keys, each puzzle of its drawn symmetry type (ms): key 1 $(ours '^BM_GridmakePuzzle/1/')," \
  "key 2 $(ours '^BM_GridmakePuzzle/2/'), key 3 $(ours '^BM_GridmakePuzzle/3/')"

# Whole processes on both sides: our batch mode on one thread, with the peers' half-turn
# symmetry, against the peers' own batch modes at the matched levels.
batch() {  # $1 = program, $2 = count, then its options
  local program=$1 n=$(($2 * SCALE))
  shift 2
  peer "$n" "$BUILD/bin/$program" --count "$n" --jobs 1 --symmetry half-turn --seed 1 "$@"
}

echo
echo "whole processes: gridmake/gridrate --count N --jobs 1 --symmetry half-turn"
printf "%-9s %9s %9s   %-22s %9s %9s   %8s\n" level "ours ms" "ours /s" peer "peer ms" "peer /s" ratio
easy=$(batch gridmake 1000 --level easy)
medium=$(batch gridmake 1000 --level medium)
hard=$(batch gridmake 1000 --level hard)
rated=$(batch gridrate 2000)
row "easy" "$easy" "solo basic" "$(solo_level 4000 b)"
row "easy" "$easy" "qqwing easy" "$(qqwing_level 400 easy)"
row "medium" "$medium" "solo intermediate" "$(solo_level 300 i)"
row "medium" "$medium" "qqwing intermediate" "$(qqwing_level 80 intermediate)"
row "hard" "$hard" "solo advanced" "$(solo_level 120 a)"
row "hard" "$hard" "qqwing expert" "$(qqwing_level 150 expert)"
row "gridrate" "$rated" "qqwing (any)" "$(qqwing_level 600 "")"

# The --jobs speed-up: wall-clock seconds for 1,000 hard puzzles, and the processor time
# of all threads together (equal for every J when the threads cost nothing extra; a
# shortfall of the speed-up with equal processor time is the machine's other work).
echo
echo "gridmake --count 1000 --level hard --jobs J (fastest of five rounds)"
printf "%-6s %9s %9s %14s\n" jobs seconds speed-up "processor s"
# Five rounds, each running every J once in turn, and each J's fastest run: the machine's
# speed drifts over minutes (one thread alone took 1.1 s in one minute and 1.4 s in the
# next), so J = 1 and J = 15 are timed side by side rather than one after the other.
all_jobs="1 2 4 $(nproc)"
declare -A spent=()
TIMEFORMAT='%3R %3U %3S'
for _ in 1 2 3 4 5; do
  for jobs in $all_jobs; do
    run=$({ time "$BUILD/bin/gridmake" --count $((1000 * SCALE)) --level hard --seed 1 \
      --jobs "$jobs" >/dev/null; } 2>&1)
    best=${spent[$jobs]:-}
    if [ -z "$best" ] || awk -v a="${run%% *}" -v b="${best%% *}" 'BEGIN { exit !(a < b) }'; then
      spent[$jobs]=$run
    fi
  done
done
single=${spent[1]%% *}
for jobs in $all_jobs; do
  awk -v j="$jobs" -v t="${spent[$jobs]}" -v one="$single" 'BEGIN {
    split(t, p, " "); printf "%-6s %9.3f %8.2fx %14.3f\n", j, p[1], one / p[1], p[2] + p[3] }'
done

# The same speed-up against the machine's average processor. A virtual machine's
# processors need not be equally fast (a one-thread loop pinned to each in turn can differ
# by half), and the one thread above runs wherever the scheduler puts it. Here each round
# pins one thread to the next processor, then runs every processor's thread unpinned; the
# speed-up is the mean of the one-thread runs over the mean of the all-thread runs.
echo
echo "gridmake --count 1000 --level hard: one thread pinned to each processor in turn"
printf "%-10s %9s %9s %9s\n" processor "1 thread" "$(nproc) threads" "ratio"
TIMEFORMAT='%3R'
pinned_sum=0
all_sum=0
for cpu in $(seq 0 $(($(nproc) - 1))); do
  one=$({ time taskset -c "$cpu" "$BUILD/bin/gridmake" --count $((1000 * SCALE)) --level hard \
    --seed 1 --jobs 1 >/dev/null; } 2>&1)
  all=$({ time "$BUILD/bin/gridmake" --count $((1000 * SCALE)) --level hard --seed 1 \
    --jobs "$(nproc)" >/dev/null; } 2>&1)
  printf "%-10s %9.3f %9.3f %8.2fx\n" "$cpu" "$one" "$all" "$(awk -v a="$one" -v b="$all" 'BEGIN { print a / b }')"
  pinned_sum=$(awk -v s="$pinned_sum" -v t="$one" 'BEGIN { print s + t }')
  all_sum=$(awk -v s="$all_sum" -v t="$all" 'BEGIN { print s + t }')
done
awk -v a="$pinned_sum" -v b="$all_sum" -v n="$(nproc)" 'BEGIN {
  printf "%-10s %9.3f %9.3f %8.2fx  (speed-up against the average processor)\n", "mean", a / n, b / n, a / b }'
