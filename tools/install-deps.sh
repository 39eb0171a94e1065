#!/usr/bin/env bash
# Installs the Debian packages the suite needs that are missing, and nothing else.
#   tools/install-deps.sh build   what building the programs needs
#   tools/install-deps.sh test    that, and what every test needs (virtual display, fuzzing,
#                                 the package checks)
# As root it runs apt-get itself, otherwise through sudo; without either it lists the
# packages and fails.
set -euo pipefail

build=(cmake g++ make pkg-config libgtest-dev libgmock-dev libsdl2-dev libpng-dev)
# Option parsing and the batch records' JSON, both header-only.
build+=(libcli11-dev nlohmann-json3-dev)
test=(libbenchmark-dev xvfb xdotool x11-utils)
# The package test: cpack's dependency scan, the manual page reader, the desktop entry check.
test+=(dpkg-dev file man-db desktop-file-utils)
# The short fuzz runs: clang with its libFuzzer runtime.
test+=(clang libclang-rt-14-dev)

case "${1:-build}" in
  build) packages=("${build[@]}") ;;
  test) packages=("${build[@]}" "${test[@]}") ;;
  *) echo "usage: $0 build|test" >&2; exit 2 ;;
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
