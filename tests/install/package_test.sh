#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the program alone by the README's recipe, run as it stands there (no
# build type, Debian's hardening flags), makes its Debian package with CPack
# and checks that the program is optimised and hardened, the package's fields,
# dependencies and contents, lintian's verdict, and that its program runs.
# usage: package_test.sh SOURCE-DIR SCRATCH-DIR
set -euo pipefail
source_dir=$1
build=$2
fail() { echo "package: $*" >&2; exit 1; }

# The recipe: the shell block of the README's Packaging section, with its
# build directory moved to the scratch directory.
recipe=$(awk '/^## Packaging/ {p = 1} p && /^```sh$/ {b = 1; next} b && /^```$/ {exit} b' "$source_dir/README.md")
grep -q 'cpack -G DEB' <<<"$recipe" || fail "no recipe in the README's Packaging section"
! grep -q CMAKE_BUILD_TYPE <<<"$recipe" || fail "the README's recipe names a build type"
rm -rf "$build"
# Only how fast it builds may differ from the recipe: every core, and ccache
# when this machine has it (CMake reads both from the environment).
speed=(CMAKE_BUILD_PARALLEL_LEVEL="$(nproc)")
if command -v ccache >/dev/null; then speed+=(CMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
(cd "$source_dir" && env -u CXXFLAGS -u LDFLAGS -u CPPFLAGS -u DEB_BUILD_MAINT_OPTIONS \
   -u CMAKE_CXX_COMPILER_LAUNCHER -u CMAKE_BUILD_PARALLEL_LEVEL "${speed[@]}" \
   bash -euo pipefail -c "${recipe//build-deb/$build}") >"$build.log" 2>&1 ||
  { tail -30 "$build.log" >&2; fail "the README's recipe failed"; }
rm -f "$build.log"

# Optimised: a release build, compiled with -O3 and without assertions, and
# hardened with Debian's flags.
grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt" || fail "not a release build"
main_cmd=$(grep -E '"command": .*src/app/main\.cpp' "$build/compile_commands.json") || fail "main.cpp not compiled"
for flag in -O3 -DNDEBUG -D_FORTIFY_SOURCE=2 -fstack-protector-strong; do
  grep -q -- " $flag " <<<"$main_cmd" || fail "main.cpp compiled without $flag: $main_cmd"
done
# Debian's flags bring -O2 with them; the compiler takes the last -O given.
last_o=$(grep -oE ' -O[0-9a-z]*' <<<"$main_cmd" | tail -1)
[ "$last_o" = " -O3" ] || fail "main.cpp compiled at$last_o in the end: $main_cmd"
# No test, benchmark or fuzzing target exists in such a build.
targets=$(cmake --build "$build" --target help)
for t in core_tests all_test tintora_bench smoke_xvfb; do
  ! grep -q "^$t:" <<<"$targets" || fail "BUILD_TESTING=OFF still builds $t"
done
deb=$(ls "$build"/tintora_*.deb)
echo "built $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tintora ] || fail "Package: $(field Package)"
[ "$(field Version)" = 1.1 ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
depends=$(field Depends)
echo "Depends: $depends"
names=" $(echo $(sed 's/([^)]*)//g; s/,/ /g' <<<"$depends")) "
for p in libqt6core6 libqt6gui6 libqt6widgets6 libqt6dbus6 libxcb1 libxcb-xkb1 qt6-qpa-plugins libc6 libstdc++6; do
  [[ $names == *" $p "* ]] || fail "Depends lacks $p"
done
for p in libgtest libbenchmark fonts-liberation fonts-dejavu xvfb; do
  ! grep -q "$p" <<<"$depends" || fail "Depends names $p, which only the build or the tests need"
done
# Every package named is one Debian has: each is installed on this machine.
for p in $names; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || fail "no package $p here"
done

expected="./usr/bin/tintora
./usr/share/applications/org.tintora.Tintora.desktop
./usr/share/bash-completion/completions/tintora
./usr/share/doc/tintora/LICENSE
./usr/share/doc/tintora/LICENSE.DejaVu
./usr/share/doc/tintora/LICENSE.Liberation
./usr/share/doc/tintora/changelog.gz
./usr/share/doc/tintora/copyright
./usr/share/icons/hicolor/scalable/apps/org.tintora.Tintora.svg
./usr/share/man/man1/tintora.1.gz
./usr/share/metainfo/org.tintora.Tintora.metainfo.xml"
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
[ "$files" = "$expected" ] || fail "contents differ: $files"
dpkg-deb -c "$deb" | awk '$6 == "./usr/bin/tintora" {print $1}' | grep -q '^-rwxr-xr-x$' || fail "tintora is not executable"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
! grep -Eq 'RPATH|RUNPATH' <<<"$(readelf -d "$root/usr/bin/tintora")" || fail "the program carries an RPATH"
[ "$("$root/usr/bin/tintora" --version)" = "tintora 1.1" ] || fail "--version: $("$root/usr/bin/tintora" --version)"
# A command answers without any display.
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/tintora" convert --to rgb FF8000)" = "rgb(255 128 0)" ] ||
  fail "convert does not answer"
# The fonts are inside the program.
grep -q "Liberation Sans" "$root/usr/bin/tintora" || fail "no built-in Liberation Sans"
# Hardened: read-only relocations bound at start, a position-independent
# program, the stack protector and the checked string functions.
# (readelf's output is read whole first: grep -q stops reading early, and the
# broken pipe would fail the check under pipefail.)
program=$root/usr/bin/tintora
segments=$(readelf -lW "$program")
dynamic=$(readelf -dW "$program")
header=$(readelf -hW "$program")
symbols=$(readelf --dyn-syms -W "$program")
grep -q GNU_RELRO <<<"$segments" || fail "no read-only relocations"
grep -Eq 'BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic" || fail "relocations not bound at start"
grep -q 'DYN (Position-Independent Executable' <<<"$header" || fail "not position-independent"
grep -q '__stack_chk_fail' <<<"$symbols" || fail "no stack protector"
grep -Eq '__[a-z_]+_chk@' <<<"$symbols" || fail "no checked (fortified) functions"
echo "package contents, dependencies, hardening and program checked"

# lintian, as strict as Debian 12's allows: no error or warning but the two
# that come of the project having no e-mail address, for the maintainer and
# for the changelog's trailer. Its remarks (I:, P:) are shown, not failed on.
report=$(lintian -EvIL +pedantic --tag-display-limit 0 "$deb" 2>&1 | grep -E '^[EWIPX]: ' || true)
echo "lintian:"
echo "${report:-nothing}"
tags=$(grep -E '^[EW]: ' <<<"$report" || true)
allowed="E: tintora: bogus-mail-host-in-debian-changelog The Tintora developers <> (for version 1.1) [usr/share/doc/tintora/changelog.gz:1]
E: tintora: malformed-contact Maintainer The"
[ "$tags" = "$allowed" ] || fail "lintian reports more than the missing e-mail address:
$tags"
