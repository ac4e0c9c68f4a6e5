#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real tintora on Xvfb with the accessibility bus (AT-SPI) of a private
# session bus: xdotool types and clicks on the X server while
# atspi_announce_check.py hears what a screen reader would hear.
# usage: atspi_announce.sh TINTORA
set -euo pipefail
tintora=$1
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${TINTORA_IN_SESSION:-}" ]; then
  exec env TINTORA_IN_SESSION=1 dbus-run-session -- "$0" "$@"
fi
# Xvfb picks a free display itself and names it once it listens: no race
# with other servers starting or stopping at the same time.
unset QT_QPA_PLATFORM WAYLAND_DISPLAY XDG_SESSION_TYPE
displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$displayfile" >"$displayfile.log" 2>&1 &
xvfb_pid=$!
# Stopped and waited for: a server still going down could remove the socket
# of the next one to take its number.
stop() {
  local rc=$?
  kill "$@" 2>/dev/null || true
  wait "$@" 2>/dev/null || true
  [ "$rc" -eq 0 ] || sed 's/^/Xvfb: /' "$displayfile.log" >&2
  rm -f "$displayfile" "$displayfile.log"
}
trap 'stop $xvfb_pid' EXIT
for _ in $(seq 200); do [ -s "$displayfile" ] && break; sleep 0.1; done
[ -s "$displayfile" ] || { echo "atspi_announce: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -1 "$displayfile")"
/usr/libexec/at-spi-bus-launcher --launch-immediately &
bus=$!
xdpyinfo >/dev/null || echo "atspi_announce: no X at $DISPLAY" >&2
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$tintora" &
app=$!
trap 'stop $app $bus $xvfb_pid' EXIT
# Debian's pyatspi is for Debian's own Python.
timeout 150 /usr/bin/python3 "$here/atspi_announce_check.py"
