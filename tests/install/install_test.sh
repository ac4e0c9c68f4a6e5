#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs into a temporary prefix and validates what a desktop reads.
# usage: install_test.sh BUILD-DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

id=org.tintora.Tintora
for f in bin/tintora share/applications/$id.desktop share/icons/hicolor/scalable/apps/$id.svg \
         share/metainfo/$id.metainfo.xml share/man/man1/tintora.1.gz share/doc/tintora/LICENSE \
         share/doc/tintora/LICENSE.Liberation share/doc/tintora/LICENSE.DejaVu \
         share/doc/tintora/copyright share/doc/tintora/changelog.gz \
         share/bash-completion/completions/tintora; do
  [ -e "$prefix/$f" ] || { echo "missing $f" >&2; exit 1; }
  echo "installed $f"
done
[ -x "$prefix/bin/tintora" ] || { echo "bin/tintora is not executable" >&2; exit 1; }
grep -q "<svg" "$prefix/share/icons/hicolor/scalable/apps/$id.svg"

desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
# Pedantic validation finds nothing but the upper-case letters of the id,
# which the desktop id must keep.
remarks=$(appstreamcli validate --pedantic --no-net "$prefix/share/metainfo/$id.metainfo.xml" | grep -E '^[EWIP]: ' || true)
[ "$remarks" = "P: $id:4: cid-contains-uppercase-letter $id" ] || { echo "metadata remarks: $remarks" >&2; exit 1; }
grep -q '<project_license>MIT</project_license>' "$prefix/share/metainfo/$id.metainfo.xml"
echo "desktop entry and metadata valid"
# The manual page and the changelog are compressed as Debian wants them
# (gzip -9n: no name, no time stamp), and the page formats without a warning.
for f in share/man/man1/tintora.1.gz share/doc/tintora/changelog.gz; do
  gzip -t "$prefix/$f"
  [ "$(od -An -tx1 -j4 -N4 "$prefix/$f" | tr -d ' ')" = 00000000 ] || { echo "$f has a time stamp" >&2; exit 1; }
  [ "$(od -An -tx1 -j3 -N1 "$prefix/$f" | tr -d ' ')" = 00 ] || { echo "$f has a name in it" >&2; exit 1; }
  [ "$(od -An -tx1 -j8 -N1 "$prefix/$f" | tr -d ' ')" = 02 ] || { echo "$f is not compressed with -9" >&2; exit 1; }
done
zcat "$prefix/share/man/man1/tintora.1.gz" | groff -man -ww -z 2>&1 | { ! grep .; }
zcat "$prefix/share/doc/tintora/changelog.gz" | head -1 | grep -q '^tintora (1\.1) ' ||
  { echo "the changelog does not start with this version" >&2; exit 1; }
# The licences in the machine-readable form: the program's and the fonts'.
copyright=$prefix/share/doc/tintora/copyright
head -1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$'
for l in Expat OFL-1.1 bitstream-vera; do
  [ "$(grep -c "^License: $l\$" "$copyright")" -eq 2 ] ||
    { echo "copyright: licence $l not named once and given once" >&2; exit 1; }
done
# The completion loads in bash and completes a command word.
[ "$(bash -c 'source "$1"; COMP_WORDS=(tintora con); COMP_CWORD=1; _tintora; echo "${COMPREPLY[*]}"' bash \
      "$prefix/share/bash-completion/completions/tintora")" = "contrast convert" ] ||
  { echo "the installed bash completion does not complete" >&2; exit 1; }
grep -q "^MIT License" "$prefix/share/doc/tintora/LICENSE"
echo "manual page and licences installed"
