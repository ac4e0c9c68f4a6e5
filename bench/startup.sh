#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures from the start of the tintora process until its start screen is
# mapped on a virtual X server (the first paint follows at once), and its
# resident memory then, run by run in turn with a bare Qt window with a label,
# a line edit and a button (bench/floor_window.cpp).
# Both run in a home of their own, so that nothing the user left (a palette
# window that was open, say) changes what is measured. Tintora runs a third
# time in a home with 50 saved palettes of 200 colours each, a full list of
# recent colours and the palette window remembered open, which must start as
# fast as the empty one.
# usage: bench/startup.sh [RUNS]   (after a build)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/xvfb.sh
start_xvfb 201 250
full=$(mktemp -d)
trap 'rm -rf "$full"; kill $xvfb_pid 2>/dev/null || true' EXIT
mkdir -p "$full/config/tintora" "$full/data/tintora/palettes" "$full/state/tintora"
printf '[paletteWindow]\nopen=true\n' > "$full/config/tintora/tintora.ini"
for p in $(seq 1 50); do
  { printf 'GIMP Palette\nName: Palette %d\nColumns: 0\n' "$p"
    for c in $(seq 0 199); do printf '%3d %3d %3d\tcolour %d\n' "$p" "$c" $((c * 7 % 256)) "$c"; done
  } > "$full/data/tintora/palettes/Palette $p.gpl"
done
{ printf 'GIMP Palette\nName: Recent colours\n'
  for c in $(seq 0 29); do printf '%3d %3d %3d\n' "$c" "$c" "$c"; done; } > "$full/state/tintora/recent.gpl"
tests/smoke/fresh_home.sh ./build/bench/startup_probe "${1:-15}" ./build/bench/floor_window ./build/src/tintora \
  "./build/src/tintora@$full"
