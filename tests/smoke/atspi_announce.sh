#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real tintora on Xvfb with the accessibility bus (AT-SPI) of a private
# session bus: xdotool types and clicks on the X server while a check
# (atspi_announce_check.py unless another is given) hears what a screen
# reader would hear.
# usage: atspi_announce.sh TINTORA [CHECK.py]
set -euo pipefail
tintora=$1
check=${2:-atspi_announce_check.py}
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${TINTORA_IN_SESSION:-}" ]; then
  exec env TINTORA_IN_SESSION=1 dbus-run-session -- "$0" "$@"
fi
unset QT_QPA_PLATFORM WAYLAND_DISPLAY XDG_SESSION_TYPE
# Stopped and waited for: a server still going down could remove the socket
# of the next one to take its number.
stop() {
  kill "$@" 2>/dev/null || true
  wait "$@" 2>/dev/null || true
}
# An X server of our own on a free display number. -noreset: Xvfb otherwise
# resets whenever its last client leaves, and refuses whoever connects
# meanwhile (the program, right after its own display check has left).
# Ours is the server that answers when the display's lock file holds its
# process id; a number taken at the same time by another makes ours give up,
# and the next number is tried.
ours() { [ "$(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null)" = "$xvfb_pid" ] && xdpyinfo -display ":$n" >/dev/null 2>&1; }
xvfb_pid=
for n in $(seq 211 260); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -noreset -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do ours && break; kill -0 "$xvfb_pid" 2>/dev/null || break; sleep 0.1; done
  ours && break
  stop "$xvfb_pid"
  xvfb_pid=
done
export DISPLAY=":$n"
[ -n "$xvfb_pid" ] || { echo "atspi_announce: Xvfb did not start" >&2; exit 1; }
trap 'stop $xvfb_pid' EXIT
/usr/libexec/at-spi-bus-launcher --launch-immediately &
bus=$!
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$tintora" &
app=$!
trap 'stop $app $bus $xvfb_pid' EXIT
# Debian's pyatspi is for Debian's own Python.
timeout 150 /usr/bin/python3 "$here/$check"
