#!/usr/bin/env bash
# Starts the real tintora on a real X server (Xvfb), as a user would see it.
# usage: smoke.sh TINTORA WM_CLOSE BELL_LISTENER [SCREENSHOT.png]
set -euo pipefail
tintora=$1
wm_close=$2
bell_listener=$3
shot=${4:-}

fail() { echo "smoke: $*" >&2; exit 1; }

# Without a display the program says so in one line and fails cleanly.
set +e
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$tintora" 2>&1)
rc=$?
set -e
[ "$rc" -ne 0 ] || fail "started without a display and exited 0"
[ "$rc" -lt 128 ] || fail "crashed without a display (status $rc)"
[ "$(printf '%s\n' "$out" | grep -c .)" -eq 1 ] || fail "expected one line without a display, got: $out"
echo "without a display: status $rc, \"$out\""

# A display that nothing answers on: the same.
set +e
out=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:4299 "$tintora" 2>&1)
rc=$?
set -e
[ "$rc" -eq 1 ] || fail "a dead display gave status $rc"
[ "$(printf '%s\n' "$out" | grep -c .)" -eq 1 ] || fail "expected one line for a dead display, got: $out"
echo "dead display: status $rc, \"$out\""

# A display of our own.
source "$(dirname "$0")/../../tools/xvfb.sh"
start_xvfb 91 140 || fail "Xvfb did not start"

start_and_wait() {
  "$tintora" &
  app=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tintora$' | awk 'NR == 1') || fail "no Tintora window"
  echo "window $window up"
}

finish() {  # waits for the program and checks it ended with status 0
  local rc=0
  for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app" 2>/dev/null && { kill "$app"; fail "$1: still running"; }
  wait "$app" || rc=$?
  [ "$rc" -eq 0 ] || fail "$1: exit status $rc"
  echo "$1: exit status 0"
}

# 1. Closed through its close button (what a window manager sends).
start_and_wait
sleep 0.5
# The window carries the application's icon and class for the desktop.
# (xprop's whole output is read first: grep -q would stop reading early, and the
# pipe's broken end would fail the pipeline under pipefail.)
has_icon() { local icon; icon=$(xprop -id "$window" _NET_WM_ICON 2>/dev/null || true); [[ $icon == *"Icon ("* ]]; }
for _ in $(seq 50); do has_icon && break; sleep 0.1; done
has_icon || fail "no window icon"
[[ $(xprop -id "$window" WM_CLASS) == *'"tintora"'* ]] || fail "no window class"
if [ -n "$shot" ] && command -v import >/dev/null; then import -window root "$shot"; fi
"$wm_close" "$window"
finish "closed"

# 2. To the 24-bit screen and out through Quit, clicked with the mouse.
start_and_wait
sleep 0.3
xdotool mousemove 84 388 click 1              # "24 bit colours" (client 42..117, 376..401; window at 5, 0)
timeout 10 xdotool search --sync --onlyvisible --name '^24 bit Colours' >/dev/null || fail "no 24-bit screen"
# Leave a bad entry in a box: it rings the display's bell and keeps the focus.
bells=$(mktemp)
"$bell_listener" > "$bells" &
listener=$!
for _ in $(seq 50); do grep -q ready "$bells" && break; sleep 0.1; done
xdotool mousemove 192 44 click 1              # the foreground's red decimal box (client 172..202, 34..55)
xdotool key ctrl+a
xdotool type 300
xdotool key Tab
for _ in $(seq 30); do [ "$(grep -c bell "$bells")" -ge 1 ] && break; sleep 0.1; done
kill "$listener"
[ "$(grep -c bell "$bells")" -eq 1 ] || fail "expected one bell for the bad entry, heard $(grep -c bell "$bells")"
echo "bad entry: one bell"
rm -f "$bells"
# Then Quit, with the bad entry pending.
xdotool mousemove 290 400 click 1             # Quit (client 260..310, 388..413)
finish "quit on the 24-bit screen with a bad entry pending"
