#!/usr/bin/env bash
# Builds the Debian package of the suite as Debian builds its packages: Debian's compiler
# and linker flags with full hardening (fortify, stack protector, relro and bind-now, PIE)
# from dpkg-buildflags, the optimisation they name, the programs in /usr/games, and the
# package's copyright and changelog. The .deb lands in <output dir>.
#
#   packaging/build-deb.sh <build dir> <output dir> [more cmake arguments...]
#
# CMAKE and CPACK name other cmake and cpack programs.
set -euo pipefail

build=$1
output=$2
shift 2
source_dir=$(cd "$(dirname "$0")/.." && pwd)
cmake=${CMAKE:-cmake}
cpack=${CPACK:-cpack}

# dpkg-buildflags maps the folder it runs in to "." in the debugging data.
cd "$source_dir"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

"$cmake" -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG "-DCMAKE_CXX_FLAGS=$cxxflags" \
  "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" -DCMAKE_INSTALL_BINDIR=games -DGRID_DEBIAN_PACKAGE=ON \
  -DGRID_SANITIZE=OFF -DBUILD_TESTING=OFF -DGRID_BENCH=OFF "$@"
"$cmake" --build "$build" -j "$(nproc)"
"$cpack" --config "$build/CPackConfig.cmake" -B "$output"
