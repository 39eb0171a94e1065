#!/usr/bin/env bash
# Builds the suite's .deb as packaging/build-deb.sh builds it, unpacks it and checks what a
# user gets: the files, the declared dependencies, lintian's verdict, the hardening, the
# programs running from the unpacked tree, the manual pages as whatis and apropos read
# them, the package found by apt-cache search, and the desktop entry.
#
#   package_test.sh <source dir> <scratch dir> [cmake] [cpack]
set -uo pipefail

source_dir=$1
scratch=$2
export CMAKE=${3:-cmake}
export CPACK=${4:-cpack}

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
# Warnings are errors under Debian's flags too. GoogleTest is hidden from it: the programs
# must build without it (the tests are then left out).
step "building the package"
if ! "$source_dir/packaging/build-deb.sh" "$build" "$packages" -DGRID_WERROR=ON \
    -DBUILD_TESTING=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$scratch/build.log" 2>&1; then
  tail -40 "$scratch/build.log" >&2
  echo "FAIL: packaging/build-deb.sh" >&2
  exit 1
fi
grep -q "GoogleTest was not found" "$scratch/build.log" ||
  fail "the build without GoogleTest did not say that it leaves the tests out"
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
  usr/games/gridmake
  usr/games/gridrate
  usr/games/gridpad
  usr/share/doc/gridsuite/copyright
  usr/share/doc/gridsuite/changelog.Debian.gz
  usr/share/lintian/overrides/gridsuite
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
  [[ -x $root/usr/games/$program ]] || fail "/usr/games/$program is not executable"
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

step "running lintian"
if command -v lintian >/dev/null; then
  # Everything it says is shown; errors and warnings fail the test.
  report=$(lintian -EvIL +pedantic "$deb" 2>&1 | grep -v '^running with root privileges')
  [[ -n $report ]] && echo "$report"
  grep -q '^[EW]: ' <<<"$report" && fail "lintian reports errors or warnings"
else
  fail "lintian is not installed (tools/install-deps.sh test installs it)"
fi

step "checking the hardening of the programs"
for program in gridmake gridrate gridpad; do
  file=$root/usr/games/$program
  [[ -f $file ]] || continue
  sections=$(readelf -SW "$file")
  grep -q ' \.comment ' <<<"$sections" && fail "$program has a .comment section"
  grep -q ' \.debug_' <<<"$sections" && fail "$program is not stripped"
  readelf -hW "$file" | grep -q 'Type: *DYN' || fail "$program is not position-independent"
  readelf -lW "$file" | grep -q 'GNU_RELRO' || fail "$program has no read-only relocations"
  readelf -dW "$file" | grep -q 'BIND_NOW' || fail "$program does not bind now"
  symbols=$(readelf --dyn-syms -W "$file")
  grep -q '__stack_chk_fail' <<<"$symbols" || fail "$program has no stack protector"
  grep -q '__[a-z]*_chk@' <<<"$symbols" || fail "$program calls no fortified functions"
done

step "running the unpacked programs"
work=$scratch/run
rm -rf "$work"
mkdir -p "$work"
output=$(cd "$work" && printf '1n' | "$root/usr/games/gridmake" 2>"$work/stderr")
status=$?
[[ $status -eq 0 ]] || fail "printf '1n' | gridmake exited $status: $(cat "$work/stderr")"
grep -qx 'rating:\*' <<<"$output" || fail "gridmake did not show 'rating:*':"$'\n'"$output"
[[ $(grep -c '^|...|...|...|$' <<<"$output") -eq 9 ]] || fail "gridmake did not show nine grid rows"
[[ -z $(ls -A "$work") || $(ls -A "$work") == stderr ]] || fail "answering n wrote a file"

output=$(cd "$work" && printf '1yeasy1\n' | "$root/usr/games/gridmake" 2>"$work/stderr")
status=$?
[[ $status -eq 0 ]] || fail "printf '1yeasy1\\n' | gridmake exited $status: $(cat "$work/stderr")"
[[ -f $work/easy1.txt ]] || fail "gridmake did not save easy1.txt"
[[ -f $work/easy1.txt && $(wc -c <"$work/easy1.txt") -eq 874 ]] ||
  fail "easy1.txt is not the 874 bytes of a one-star puzzle"

(cd "$work" && printf '1' | "$root/usr/games/gridmake" >/dev/null 2>"$work/stderr")
status=$?
[[ $status -eq 2 ]] || fail "gridmake with its input ending at the save question exited $status"
[[ $(wc -l <"$work/stderr") -eq 1 ]] || fail "expected one line on standard error, got: $(cat "$work/stderr")"

env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$root/usr/games/gridpad" </dev/null \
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
done
# whatis and apropos, over an index of the unpacked pages alone: each page's line says
# "9x9" as the reader shows it, and the genre's usual name finds all four.
mkdir -p "$work/man"
cp -r "$root/usr/share/man/man6" "$work/man/"
if mandb -q "$work/man" >/dev/null 2>&1; then
  for page in gridmake gridrate gridpad gridsuite; do
    line=$(whatis -M "$work/man" "$page" 2>&1)
    grep -q "^$page (6) *- .*9x9" <<<"$line" || fail "whatis $page gives: $line"
  done
  found=$(apropos -M "$work/man" sudoku 2>&1)
  for page in gridmake gridrate gridpad gridsuite; do
    grep -q "^$page (6)" <<<"$found" || fail "apropos sudoku does not find $page: $found"
  done
else
  fail "mandb cannot index the manual pages"
fi

step "searching for the package as apt-cache does"
# A local repository of this one package; apt-cache reads it without any download. apt
# names its list after the repository's path, quoting most punctuation: the path is kept
# to letters and digits.
repo=$(mktemp -d /tmp/gridsuiteapt.XXXXXX)
mkdir -p "$repo/lists/partial" "$repo/cache" "$repo/parts" "$repo/pool"
cp "$deb" "$repo/pool/"
echo "deb [trusted=yes] file:$repo/pool ./" >"$repo/sources.list"
touch "$repo/status"
(cd "$repo/pool" && dpkg-scanpackages -m . 2>/dev/null) \
  >"$repo/lists/$(tr '/' '_' <<<"$repo/pool")_._Packages"
found=$(apt-cache -o "Dir::State::Lists=$repo/lists" -o "Dir::State::status=$repo/status" \
  -o "Dir::Cache=$repo/cache" -o "Dir::Etc::sourcelist=$repo/sources.list" \
  -o "Dir::Etc::sourceparts=$repo/parts" search sudoku 2>&1)
grep -q '^gridsuite - .*sudoku' <<<"$found" || fail "apt-cache search sudoku gives: $found"
rm -rf "$repo"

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
