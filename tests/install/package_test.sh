#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the program alone (BUILD_TESTING off: no test or benchmark library is
# needed), makes its Debian package with CPack and checks the package's
# fields, dependencies and contents, and that its program runs.
# usage: package_test.sh SOURCE-DIR SCRATCH-DIR
set -euo pipefail
source_dir=$1
build=$2
fail() { echo "package: $*" >&2; exit 1; }

rm -rf "$build"
cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" >/dev/null
# No test, benchmark or fuzzing target exists in such a build.
targets=$(cmake --build "$build" --target help)
for t in core_tests all_test tintora_bench smoke_xvfb; do
  ! grep -q "^$t:" <<<"$targets" || fail "BUILD_TESTING=OFF still builds $t"
done
(cd "$build" && cpack -G DEB >/dev/null)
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
./usr/share/icons/hicolor/scalable/apps/org.tintora.Tintora.svg
./usr/share/man/man1/tintora.1
./usr/share/metainfo/org.tintora.Tintora.metainfo.xml"
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
[ "$files" = "$expected" ] || fail "contents differ: $files"
dpkg-deb -c "$deb" | awk '$6 == "./usr/bin/tintora" {print $1}' | grep -q '^-rwxr-xr-x$' || fail "tintora is not executable"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
! readelf -d "$root/usr/bin/tintora" | grep -Eq 'RPATH|RUNPATH' || fail "the program carries an RPATH"
[ "$("$root/usr/bin/tintora" --version)" = "tintora 1.1" ] || fail "--version: $("$root/usr/bin/tintora" --version)"
# A command answers without any display.
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/tintora" convert --to rgb FF8000)" = "rgb(255 128 0)" ] ||
  fail "convert does not answer"
# The fonts are inside the program.
grep -q "Liberation Sans" "$root/usr/bin/tintora" || fail "no built-in Liberation Sans"
echo "package contents, dependencies and program checked"
