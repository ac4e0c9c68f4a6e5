#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real tintora on Xvfb with the accessibility bus (AT-SPI) of a private
# session bus, driven by atspi_check.py as a screen reader would drive it.
# usage: atspi.sh TINTORA
set -euo pipefail
tintora=$1
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${TINTORA_IN_SESSION:-}" ]; then
  exec env TINTORA_IN_SESSION=1 dbus-run-session -- "$0" "$@"
fi
source "$here/../../tools/xvfb.sh"
start_xvfb 161 190 || { echo "atspi: Xvfb did not start" >&2; exit 1; }
/usr/libexec/at-spi-bus-launcher --launch-immediately &
bus=$!
xdpyinfo >/dev/null || echo "atspi: no X at $DISPLAY" >&2
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$tintora" &
app=$!
trap 'kill $app $bus $xvfb_pid 2>/dev/null || true' EXIT
# Debian's pyatspi is for Debian's own Python.
timeout 90 /usr/bin/python3 "$here/atspi_check.py"
