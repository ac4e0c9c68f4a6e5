#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The palette window's contrast grid on the accessibility bus: a palette of
# three colours read from a stylesheet, then atspi_grid_check.py drives the
# real program as a screen reader would.
# usage: atspi_grid.sh TINTORA   (in a home of its own: fresh_home.sh)
set -euo pipefail
tintora=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf ':root {\n  --ink: #333333;\n  --page: #ffffff;\n  --accent: #ff0000;\n}\n' >"$work/site.css"
QT_QPA_PLATFORM=offscreen "$tintora" palette import "$work/site.css" >/dev/null
"$here/atspi_announce.sh" "$tintora" atspi_grid_check.py
