#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Regenerates the screenshots of all five screens in docs/screenshots/ from
# the real program on a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh imagemagick >/dev/null   # ImageMagick's import takes the pictures

out=docs/screenshots
mkdir -p "$out"
source tools/xvfb.sh
start_xvfb 151 200
./build/src/tintora &
app=$!
trap 'kill $app $xvfb_pid 2>/dev/null || true' EXIT

# Without a window manager a window's client area starts where it was placed:
# at 5, 0. Clicks below are client coordinates plus that offset.
click() { xdotool mousemove $(( $1 + 5 )) "$2" click "${3:-1}"; sleep 0.4; }
shoot() {
  local id
  id=$(timeout 10 xdotool search --sync --onlyvisible --name "$1" | awk 'NR == 1')
  sleep 0.4
  import -window "$id" "$out/$2.png"
  echo "$out/$2.png"
}

shoot '^Tintora$' start
click 79 388                     # "24 bit colours"
click 450 82                     # a swatch for the foreground (column 2, row 5)
click 530 350 3                  # a swatch for the background (column 4, row 26)
shoot '^24 bit Colours' 24-bit
click 285 274                    # "HTML "
click 475 50                     # cyan's patch
shoot '^HTML colour names$' names
click 135 332                    # "Hues"
shoot '^Hues$' hues
click 382 392                    # "Browsers"
click 450 110                    # a square for the foreground
click 580 300 3                  # a square for the background
shoot '^Browsers colour palettes$' palettes
