#!/usr/bin/env bash
# Builds the suite's .deb from a release configuration, unpacks it and checks what a user
# gets: the files, the declared dependencies, the programs running from the unpacked tree,
# the manual pages and the desktop entry.
#
#   package_test.sh <source dir> <scratch dir> [cmake] [cpack]
set -uo pipefail

source_dir=$1
scratch=$2
cmake=${3:-cmake}
cpack=${4:-cpack}

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
step() { echo "--- $*"; }

mkdir -p "$scratch"
build=$scratch/build
packages=$scratch/packages
root=$scratch/root
rm -rf "$packages" "$root"

# The build folder is kept between runs so that a second run only rebuilds what changed.
step "configuring and building a release tree"
if ! "$cmake" -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DGRID_SANITIZE=OFF -DGRID_TESTS=OFF \
    -DGRID_BENCH=OFF >"$scratch/configure.log" 2>&1; then
  cat "$scratch/configure.log" >&2
  echo "FAIL: configure" >&2
  exit 1
fi
if ! "$cmake" --build "$build" -j "$(nproc)" >"$scratch/build.log" 2>&1; then
  tail -40 "$scratch/build.log" >&2
  echo "FAIL: build" >&2
  exit 1
fi

step "running cpack"
if ! "$cpack" --config "$build/CPackConfig.cmake" -B "$packages" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  echo "FAIL: cpack" >&2
  exit 1
fi
debs=("$packages"/*.deb)
if [[ ${#debs[@]} -ne 1 || ! -f ${debs[0]} ]]; then
  echo "FAIL: expected one .deb in $packages, found: ${debs[*]}" >&2
  exit 1
fi
deb=${debs[0]}
echo "package: $deb"

step "unpacking"
dpkg-deb -x "$deb" "$root" || {
  echo "FAIL: dpkg-deb -x" >&2
  exit 1
}

step "checking the contents"
expected=(
  usr/bin/gridmake
  usr/bin/gridrate
  usr/bin/gridpad
  usr/share/man/man6/gridmake.6.gz
  usr/share/man/man6/gridrate.6.gz
  usr/share/man/man6/gridpad.6.gz
  usr/share/man/man6/gridsuite.6.gz
  usr/share/applications/gridpad.desktop
  usr/share/icons/hicolor/48x48/apps/gridpad.png
)
for path in "${expected[@]}"; do
  [[ -f $root/$path ]] || fail "missing /$path"
done
for program in gridmake gridrate gridpad; do
  [[ -x $root/usr/bin/$program ]] || fail "/usr/bin/$program is not executable"
done
# Nothing beyond what is listed: a stray file (a test program, a static library, a header)
# would be shipped to every user.
while IFS= read -r path; do
  found=0
  for want in "${expected[@]}"; do [[ $path == "$want" ]] && found=1; done
  ((found)) || fail "unexpected file /$path"
done < <(cd "$root" && find . -type f -printf '%P\n' | sort)
if ! head -c 8 "$root/usr/share/icons/hicolor/48x48/apps/gridpad.png" | od -An -tx1 |
    grep -q '89 50 4e 47 0d 0a 1a 0a'; then
  fail "the icon is not a PNG"
fi

step "checking the control fields"
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == gridsuite ]] || fail "Package is '$(field Package)'"
[[ $(field Section) == games ]] || fail "Section is '$(field Section)'"
[[ -n $(field Maintainer) ]] || fail "no Maintainer"
[[ -n $(field Description) ]] || fail "no Description"
depends=$(field Depends)
echo "Depends: $depends"
# Only the C and C++ runtimes, SDL2 and libpng (gridpad's snapshots) may be needed at run
# time.
declare -A allowed=([libc6]=1 [libgcc-s1]=1 [libstdc++6]=1 [libsdl2-2.0-0]=1 [libpng16-16]=1)
declare -A seen=()
IFS=',' read -ra entries <<<"$depends"
for entry in "${entries[@]}"; do
  name=$(sed -E 's/^[[:space:]]*([^[:space:](]+).*/\1/' <<<"$entry")
  [[ -n $name ]] || continue
  seen[$name]=1
  [[ -n ${allowed[$name]:-} ]] || fail "unexpected dependency '$name'"
done
for name in libc6 libstdc++6 libsdl2-2.0-0 libpng16-16; do
  [[ -n ${seen[$name]:-} ]] || fail "missing dependency '$name'"
done

step "running the unpacked programs"
work=$scratch/run
rm -rf "$work"
mkdir -p "$work"
output=$(cd "$work" && printf '1n' | "$root/usr/bin/gridmake" 2>"$work/stderr")
status=$?
[[ $status -eq 0 ]] || fail "printf '1n' | gridmake exited $status: $(cat "$work/stderr")"
grep -qx 'rating:\*' <<<"$output" || fail "gridmake did not show 'rating:*':"$'\n'"$output"
[[ $(grep -c '^|...|...|...|$' <<<"$output") -eq 9 ]] || fail "gridmake did not show nine grid rows"
[[ -z $(ls -A "$work") || $(ls -A "$work") == stderr ]] || fail "answering n wrote a file"

output=$(cd "$work" && printf '1yeasy1\n' | "$root/usr/bin/gridmake" 2>"$work/stderr")
status=$?
[[ $status -eq 0 ]] || fail "printf '1yeasy1\\n' | gridmake exited $status: $(cat "$work/stderr")"
[[ -f $work/easy1.txt ]] || fail "gridmake did not save easy1.txt"
[[ -f $work/easy1.txt && $(wc -c <"$work/easy1.txt") -eq 874 ]] ||
  fail "easy1.txt is not the 874 bytes of a one-star puzzle"

(cd "$work" && printf '1' | "$root/usr/bin/gridmake" >/dev/null 2>"$work/stderr")
status=$?
[[ $status -eq 2 ]] || fail "gridmake with its input ending at the save question exited $status"
[[ $(wc -l <"$work/stderr") -eq 1 ]] || fail "expected one line on standard error, got: $(cat "$work/stderr")"

env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$root/usr/bin/gridpad" </dev/null \
  >/dev/null 2>"$work/stderr"
status=$?
[[ $status -eq 3 ]] || fail "gridpad without a display exited $status: $(cat "$work/stderr")"

step "rendering the manual pages"
for page in gridmake gridrate gridpad gridsuite; do
  file=$root/usr/share/man/man6/$page.6.gz
  [[ -f $file ]] || continue
  rendered=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l "$file" 2>"$work/man.err")
  status=$?
  [[ $status -eq 0 ]] || fail "man -l $page.6 exited $status"
  [[ -s $work/man.err ]] && fail "man -l $page.6 warned: $(cat "$work/man.err")"
  grep -q '^NAME' <<<"$rendered" || fail "$page.6 has no NAME section"
  grep -q "^ *$page - " <<<"$rendered" || fail "$page.6 does not name $page in its NAME line"
  # whatis and apropos read the NAME line through lexgrog.
  lexgrog "$file" >/dev/null 2>&1 || fail "lexgrog cannot parse the NAME line of $page.6"
done

step "checking the desktop entry"
desktop=$root/usr/share/applications/gridpad.desktop
if [[ -f $desktop ]]; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate rejects gridpad.desktop"
  grep -qx 'Exec=gridpad' "$desktop" || fail "the desktop entry does not start gridpad"
  grep -qx 'Icon=gridpad' "$desktop" || fail "the desktop entry does not name the icon"
fi

if ((failures)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "package checks passed"
