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
         share/metainfo/$id.metainfo.xml; do
  [ -e "$prefix/$f" ] || { echo "missing $f" >&2; exit 1; }
  echo "installed $f"
done
[ -x "$prefix/bin/tintora" ] || { echo "bin/tintora is not executable" >&2; exit 1; }
grep -q "<svg" "$prefix/share/icons/hicolor/scalable/apps/$id.svg"

desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
echo "desktop entry and metadata valid"
