#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `tintora pick` on a real X server (Xvfb), as a desktop shortcut runs it: it
# takes a pixel of another program's window and prints it, and prints nothing
# with status 1 when Escape or a right click cancels. Without a display it
# says so in one line.
# usage: pick.sh TINTORA COLOUR_WINDOW PIXEL_PROBE
set -euo pipefail
tintora=$1
colour_window=$2
pixel_probe=$3

fail() { echo "pick: $*" >&2; exit 1; }
source "$(dirname "$0")/wait.sh"

set +e
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$tintora" pick 2>/tmp/pick-err.$$)
rc=$?
err=$(cat /tmp/pick-err.$$); rm -f /tmp/pick-err.$$
set -e
[ "$rc" -eq 1 ] && [ -z "$out" ] || fail "without a display: status $rc, output '$out'"
[ "$(printf '%s\n' "$err" | grep -c .)" -eq 1 ] && [[ $err == "tintora pick: "* ]] || fail "without a display: '$err'"
echo "without a display: status $rc, \"$err\""

runtime=$(mktemp -d)
export XDG_RUNTIME_DIR=$runtime
source "$(dirname "$0")/../../tools/xvfb.sh"
start_xvfb 141 190 || fail "Xvfb did not start"

# A window of known colours: its left half 123456, its right half ABCDEF.
"$colour_window" 300 200 200 100 123456 ABCDEF &
window=$!
trap 'kill $window $xvfb_pid 2>/dev/null || true; rm -rf "$runtime"' EXIT
for _ in $(seq 50); do [ "$("$pixel_probe" 350 250)" = 123456 ] && break; sleep 0.1; done
[ "$("$pixel_probe" 350 250)" = 123456 ] || fail "the window of known colours did not show"

out_file=$(mktemp)
err_file=$(mktemp)
# Starts `tintora pick ARGS`, waits until its magnifier shows, runs the
# actions, and leaves the status in $rc and the output in $out.
pick() {
  local actions=$1; shift
  xdotool mousemove 450 250
  "$tintora" pick "$@" >"$out_file" 2>"$err_file" &
  local pid=$!
  # The magnifier shows the pixels around the pointer beside it.
  local shown=
  for _ in $(seq 100); do
    shown=$("$pixel_probe" $((450 + 20 + 45)) $((250 + 20 + 45)))
    [ "$shown" = ABCDEF ] && break
    sleep 0.1
  done
  [ "$shown" = ABCDEF ] || { kill $pid; fail "no magnifier for pick $*: it shows $shown"; }
  eval "$actions"
  set +e
  for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  kill -0 $pid 2>/dev/null && { kill $pid; fail "pick $* did not end after: $actions"; }
  wait $pid
  rc=$?
  set -e
  out=$(cat "$out_file")
  [ ! -s "$err_file" ] || fail "pick $* wrote on standard error: $(cat "$err_file")"
}

# The magnifier follows the pointer onto the left half before the click.
pick "xdotool mousemove 350 250; must 'the magnifier over 123456' '[ \"\$(\"\$pixel_probe\" 415 315)\" = 123456 ]'; xdotool click 1"
[ "$rc" -eq 0 ] && [ "$out" = "#123456" ] || fail "a click: status $rc, '$out'"
echo "a click picked: $out"

pick "xdotool click 1" --to rgb
[ "$rc" -eq 0 ] && [ "$out" = "rgb(171 205 239)" ] || fail "--to rgb: status $rc, '$out'"
echo "--to rgb picked: $out"

pick "xdotool key Return" --json
[ "$rc" -eq 0 ] && python3 -c 'import json, sys; d = json.loads(sys.argv[1]); sys.exit(d["hex"] != "#ABCDEF" or d["rgb"] != "rgb(171 205 239)")' "$out" \
  || fail "--json: status $rc, '$out'"
echo "Return picked, --json: $out"

pick "xdotool key Escape"
[ "$rc" -eq 1 ] && [ -z "$out" ] || fail "Escape: status $rc, '$out'"
pick "xdotool click 3"
[ "$rc" -eq 1 ] && [ -z "$out" ] || fail "a right click: status $rc, '$out'"
echo "Escape and a right click cancel: status 1, nothing printed"
rm -f "$out_file" "$err_file"
