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
         share/metainfo/$id.metainfo.xml share/man/man1/tintora.1 share/doc/tintora/LICENSE \
         share/doc/tintora/LICENSE.Liberation share/doc/tintora/LICENSE.DejaVu \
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
# The manual page formats without a warning.
groff -man -ww -z "$prefix/share/man/man1/tintora.1" 2>&1 | { ! grep .; }
# The completion loads in bash and completes a command word.
[ "$(bash -c 'source "$1"; COMP_WORDS=(tintora con); COMP_CWORD=1; _tintora; echo "${COMPREPLY[*]}"' bash \
      "$prefix/share/bash-completion/completions/tintora")" = "contrast convert" ] ||
  { echo "the installed bash completion does not complete" >&2; exit 1; }
grep -q "^MIT License" "$prefix/share/doc/tintora/LICENSE"
echo "manual page and licences installed"
