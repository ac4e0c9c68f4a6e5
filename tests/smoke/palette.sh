#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Saved palettes with the real program on a real X server (Xvfb): two
# instances adding to the same palette one right after the other (both
# colours end up in the file), a change made to the file by another
# program, picked up by a running instance's palette window, and the palette
# window left open coming back with the first colour screen of the next
# start, where it was, never with the start screen.
# usage: palette.sh TINTORA PIXEL_PROBE
set -euo pipefail
tintora=$1
pixel_probe=$2

fail() { echo "palette smoke: $*" >&2; exit 1; }
source "$(dirname "$0")/wait.sh"

home=$(mktemp -d)
export XDG_DATA_HOME=$home/data XDG_STATE_HOME=$home/state XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
file="$XDG_DATA_HOME/tintora/palettes/My colours.gpl"

source "$(dirname "$0")/../../tools/xvfb.sh"
start_xvfb 150 199 || fail "Xvfb did not start"
pids=()
# The instances are waited for before their files go: one still saving its
# settings would leave a directory that cannot be removed.
trap 'kill "${pids[@]}" 2>/dev/null || true; wait "${pids[@]}" 2>/dev/null || true
      kill $xvfb_pid 2>/dev/null || true; rm -rf "$home"' EXIT

# Starts an instance and takes it to its 24-bit screen, whose window it
# leaves in $all. The other instance's windows are known by their ids ($a):
# an instance's start window is the one visible, its 24-bit screen the one
# that is not $a.
start_on_24bit() {
  "$tintora" >/dev/null 2>&1 &
  pids+=("$!")
  local start
  start=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tintora$' | awk 'NR == 1') ||
    fail "no Tintora window"
  # The program gives its new window the keyboard once it has seen it mapped.
  must "the start window to take the keyboard" '[ "$(focused)" = "$start" ]'
  xdotool windowraise "$start"
  xdotool mousemove --window "$start" 80 388 click 1   # "24 bit colours" (client 42..117, 376..401)
  all=
  wait_until 'all=$(xdotool search --onlyvisible --name "^24 bit Colours" | grep -vx "${a:-none}" | awk "NR == 1" || true); [ -n "$all" ]' 10 ||
    fail "no 24-bit screen"
  must "the 24-bit screen to take the keyboard" '[ "$(focused)" = "$all" ]'
}

keys() {  # keys WINDOW KEY...: the window raised, with the keyboard, then the keys
  local w=$1
  shift
  xdotool windowraise "$w"
  xdotool windowfocus --sync "$w"
  xdotool key --delay 60 "$@"
}

a=
start_on_24bit
a=$all
start_on_24bit
b=$all
[ "$a" != "$b" ] || fail "one window for both instances"

# B reads the palette (its window opens on it) before A writes to it; B's
# foreground becomes 00FFFF (red to 0 on the first scroll bar).
keys "$b" Home F9
palette=$(timeout 10 xdotool search --sync --onlyvisible --name '^Palette$' | awk 'NR == 1') ||
  fail "F9 showed no palette window"
# The new window takes the keyboard once it is mapped: only then on to A.
wait_until '[ "$(focused)" = "$palette" ]' || true
[ "$(focused)" = "$palette" ] || fail "the palette window did not take the keyboard"
keys "$a" ctrl+d
keys "$b" ctrl+d
wait_until 'grep -q "^ *0 *255 *255" "$file" 2>/dev/null && grep -q "^ *255 *255 *255" "$file"' || true
grep -q '^ *255 *255 *255' "$file" || fail "A's white is not in the file: $(cat "$file")"
grep -q '^ *0 *255 *255' "$file" || fail "B's 00FFFF is not in the file: $(cat "$file")"
echo "two instances adding: both colours in the file"

# Another program replaces the file with one more colour at the end.
{ cat "$file"; printf '18 52 86\tby hand\n'; } > "$file.new"
mv "$file.new" "$file"
# In B's window, the last swatch taken as the foreground of B's 24-bit screen.
# B reads the changed file within two seconds and shows nothing that says it
# has: until then its last swatch is another colour, so it is taken again
# until the foreground block shows the one added by hand.
eval "$(xdotool getwindowgeometry --shell "$b")"
block() { "$pixel_probe" $((X + 100)) $((Y + 300)); }   # the foreground block (client 100, 300)
take_last() {
  keys "$palette" End Return
  xdotool windowraise "$b"   # over the palette window, which stands where it does
  [ "$(block)" = 123456 ]
}
wait_until take_last 10 || true
colour=$(block)
[ "$colour" = 123456 ] || fail "the colour added by hand was not taken from the window: $colour"
echo "a change of the file by hand: shown in the running window and taken from it"

# The palette window left open where B's user put it. A ends first: it built
# a window of its own for its Ctrl+D and would keep its place instead.
xdotool windowmove --sync "$palette" 217 143
must "the palette window to move" '[ "$(xwininfo -id "$palette" | awk "/Absolute upper-left X/ {x=\$NF} /Absolute upper-left Y/ {y=\$NF} END {print x, y}")" = "217 143" ]'
kill -TERM "${pids[0]}"; must "A to end" "has_exited ${pids[0]}" 10
kill -TERM "${pids[1]}"; must "B to end" "has_exited ${pids[1]}" 10
wait "${pids[@]}" 2>/dev/null || true
pids=()
"$tintora" >/dev/null 2>&1 &
pids+=("$!")
start=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tintora$' | awk 'NR == 1') || fail "no Tintora window"
must "the start window to take the keyboard" '[ "$(focused)" = "$start" ]'
# Mapped, active and painted: a window it would show with it is up by now.
[ -z "$(xdotool search --onlyvisible --name '^Palette$' 2>/dev/null)" ] ||
  fail "the palette window came back with the start screen"
echo "a palette window left open: not shown with the start screen"
xdotool mousemove --window "$start" 80 388 click 1   # "24 bit colours"
palette=
wait_until 'palette=$(xdotool search --onlyvisible --name "^Palette$" 2>/dev/null | awk "NR == 1"); [ -n "$palette" ]' 10 ||
  fail "the palette window did not come back with the 24-bit screen"
place=$(xwininfo -id "$palette" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}')
[ "$place" = "217 143" ] || fail "the palette window came back at $place, not at 217 143"
all=$(xdotool search --onlyvisible --name '^24 bit Colours' | awk 'NR == 1')
must "the 24-bit screen to keep the keyboard" '[ "$(focused)" = "$all" ]'
echo "a palette window left open: back with the first colour screen, where it was"
