#!/usr/bin/env bash
# Measures from the start of the tintora process until its start screen is
# mapped on a virtual X server (the first paint follows at once).
# usage: bench/startup.sh [RUNS]   (after a build)
set -euo pipefail
cd "$(dirname "$0")/.."
for n in $(seq 201 250); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
done
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=":$n"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
./build/bench/startup_probe ./build/src/tintora "${1:-11}"
