#!/usr/bin/env bash
# Installs the Debian packages the suite needs that are missing, and nothing else.
#   tools/install-deps.sh build    what building the programs needs
#   tools/install-deps.sh package  that, and what building the Debian package needs
#   tools/install-deps.sh test     that, and what every test needs (GoogleTest, virtual
#                                  display, fuzzing, the package checks)
# As root it runs apt-get itself, otherwise through sudo; without either it lists the
# packages and fails.
set -euo pipefail

# Building the programs needs only these (libpng for gridpad's snapshots); the tests add
# GoogleTest.
build=(cmake g++ make pkg-config libsdl2-dev libpng-dev)
# Option parsing and the batch records' JSON, both header-only.
build+=(libcli11-dev nlohmann-json3-dev)
# The package: Debian's build flags and dependency scan.
package=(dpkg-dev file)
test=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool x11-utils)
# The package test: the manual page reader and index, the desktop entry check, lintian.
test+=(man-db desktop-file-utils lintian)
# The short fuzz runs: clang with the libFuzzer runtime of the same version. Before clang
# is installed its version is unknown: the runtime of Debian's default clang comes along.
if command -v clang >/dev/null; then
  test+=(clang "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev")
else
  test+=(clang libclang-rt-dev)
fi
# A window manager, for the window's full screen and maximise tests.
test+=(openbox)
# The layout check of the sources (.clang-format).
test+=(clang-format git)

case "${1:-build}" in
  build) packages=("${build[@]}") ;;
  package) packages=("${build[@]}" "${package[@]}") ;;
  test) packages=("${build[@]}" "${package[@]}" "${test[@]}") ;;
  *) echo "usage: $0 build|package|test" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
((${#missing[@]})) || exit 0

echo "installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null; then
  run=(sudo)
else
  echo "these Debian packages are missing; install them as root: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${run[@]}" apt-get update -qq
"${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
