#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the real tintora on a real X server (Xvfb), as a user would see it.
# usage: smoke.sh TINTORA WM_CLOSE BELL_LISTENER PIXEL_PROBE COLOUR_WINDOW [SCREENSHOT.png]
set -euo pipefail
tintora=$1
wm_close=$2
bell_listener=$3
pixel_probe=$4
colour_window=$5
shot=${6:-}

fail() { echo "smoke: $*" >&2; exit 1; }
source "$(dirname "$0")/wait.sh"
clipboard() { xclip -o -selection clipboard 2>/dev/null || true; }
# copied KEY...: what the keys put on the clipboard. A marker goes there
# first, so the text read is the one the keys copied, not what was before.
copied() {
  printf '%s' 'smoke: nothing copied' | xclip -selection clipboard
  must "the clipboard to take the marker" '[ "$(clipboard)" = "smoke: nothing copied" ]'
  xdotool key "$@"
  must "the clipboard to take what $* copied" '[ "$(clipboard)" != "smoke: nothing copied" ]'
  clipboard
}
# The colours copied as CSS with Ctrl+Shift+C.
pair_now() { copied ctrl+shift+c; }

# --version and --help answer without a window (and so without a display).
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY "$tintora" --version)" = "tintora 1.1" ] || fail "--version"
help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$tintora" --help)
[ "$(head -1 <<<"$help")" = "Usage: tintora [--version | --help]" ] || fail "--help: $help"
echo "--version and --help answer with status 0"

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
  # The program gives its new window the keyboard once it has seen it mapped.
  must "the start window to take the keyboard" '[ "$(focused)" = "$window" ]'
  echo "window $window up"
}
# The program's visible windows that were not there when WINDOW was listed
# with `listed`: its hint, menu or magnifier.
listed() { declare -g "listed_$1=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null || true)"; }
others() {
  local before="listed_$1"
  xdotool search --onlyvisible --pid "$app" 2>/dev/null | grep -vxF -e "$1" -e "${!before}" || true
}

finish() {  # waits for the program and checks it ended with status 0
  local rc=0
  wait_until 'has_exited "$app"' 10 || { kill "$app"; fail "$1: still running"; }
  wait "$app" || rc=$?
  [ "$rc" -eq 0 ] || fail "$1: exit status $rc"
  echo "$1: exit status 0"
}

# 1. Closed through its close button (what a window manager sends).
start_and_wait
# The window carries the application's icon and class for the desktop.
# (xprop's whole output is read first: grep -q would stop reading early, and the
# pipe's broken end would fail the pipeline under pipefail.)
has_icon() { local icon; icon=$(xprop -id "$window" _NET_WM_ICON 2>/dev/null || true); [[ $icon == *"Icon ("* ]]; }
wait_until has_icon || fail "no window icon"
[[ $(xprop -id "$window" WM_CLASS) == *'"tintora"'* ]] || fail "no window class"
if [ -n "$shot" ] && command -v import >/dev/null; then import -window root "$shot"; fi
"$wm_close" "$window"
finish "closed"

# 2. To the 24-bit screen and out through Quit, clicked with the mouse.
start_and_wait
xdotool mousemove 84 388 click 1              # "24 bit colours" (client 42..117, 376..401; window at 5, 0)
timeout 10 xdotool search --sync --onlyvisible --name '^24 bit Colours' >/dev/null || fail "no 24-bit screen"
# Leave a bad entry in a box: it rings the display's bell and keeps the focus.
bells=$(mktemp)
"$bell_listener" > "$bells" &
listener=$!
must "the bell listener" 'grep -q ready "$bells"'
xdotool mousemove 192 44 click 1              # the foreground's red decimal box (client 172..202, 34..55)
xdotool key ctrl+a
xdotool type 300
xdotool key Tab
wait_until '[ "$(grep -c bell "$bells")" -ge 1 ]' || true
kill "$listener"
[ "$(grep -c bell "$bells")" -eq 1 ] || fail "expected one bell for the bad entry, heard $(grep -c bell "$bells")"
echo "bad entry: one bell"
rm -f "$bells"
# Then Quit, with the bad entry pending.
xdotool mousemove 290 400 click 1             # Quit (client 260..310, 388..413)
finish "quit on the 24-bit screen with a bad entry pending"

# 3. The names screen: a held key changes the colour once, when it comes up,
# and a drag past the list's end comes to rest on one entry.
start_and_wait
xdotool mousemove 200 388 click 1             # "HTML " (client 158..233, 376..401)
names=$(timeout 10 xdotool search --sync --onlyvisible --name '^HTML colour names$' | awk 'NR == 1') || fail "no names screen"
preview() { "$pixel_probe" 155 240; }         # the preview (client 150, 240)
must "the names screen to take the keyboard" '[ "$(focused)" = "$names" ]'
wait_until '[ "$(preview)" = F0F8FF ]' || true
[ "$(preview)" = F0F8FF ] || fail "names screen does not start on aliceblue: $(preview)"
xdotool keydown Down
for _ in $(seq 8); do
  sleep 0.25
  [ "$(preview)" = F0F8FF ] || { xdotool keyup Down; fail "the preview changed while Down was held: $(preview)"; }
done
xdotool keyup Down
wait_until '[ "$(preview)" != F0F8FF ]' || true
held=$(preview)
[ "$held" != F0F8FF ] || fail "the preview did not change when Down came up"
echo "Down held 2 s: one change, at the release (to $held)"
xdotool mousemove 605 400 click 1             # white's patch: the list scrolls to its end
must "white in the preview" '[ "$(preview)" = FFFFFF ]'
# An entry, then a drag below and above the list, held there while the list
# scrolls: a user's gesture, paced as one. The choice is made on the release.
xdotool mousemove 60 100 mousedown 1
sleep 0.2
for y in 130 160 110 60 20; do xdotool mousemove 60 $y; sleep 0.1; done
sleep 1.2
xdotool mouseup 1
must "the release to choose an entry" '[ "$(preview)" != FFFFFF ]'
dragged=$(preview)
xdotool key Down; wait_until '[ "$(preview)" != "$dragged" ]' || true; next=$(preview)
xdotool key Up; wait_until '[ "$(preview)" = "$dragged" ]' || true; back=$(preview)
[ "$next" != "$dragged" ] && [ "$back" = "$dragged" ] ||
  fail "after a drag the list, boxes and preview disagree: $dragged, Down $next, Up $back"
echo "drag past the list: Down and Up come back to $dragged"
"$wm_close" "$names"
finish "names screen closed"

# 4. The 24-bit screen: the program's own hint and menu closing over a box
# keep what is typed in it; another program's window uncovering it refreshes it.
start_and_wait
xdotool mousemove 84 388 click 1
all=$(timeout 10 xdotool search --sync --onlyvisible --name '^24 bit Colours' | awk 'NR == 1') || fail "no 24-bit screen"
must "the 24-bit screen to take the keyboard" '[ "$(focused)" = "$all" ]'
listed "$all"
box_text() { copied ctrl+a ctrl+c; }
xdotool mousemove 192 44 click 1              # the foreground's red decimal box
xdotool key ctrl+a
xdotool type 12
xdotool mousemove 288 46                      # rest on "Browser" until its hint shows
must "the hint over Browser" '[ -n "$(others "$all")" ]'
xdotool mousemove 150 420                     # and away
must "the hint to close" '[ -z "$(others "$all")" ]'
[ "$(box_text)" = 12 ] || fail "the hint closing wiped the typing: $(box_text)"
echo "hint closed over the window: the box keeps 12"
xdotool mousemove 192 44 click 3              # the box's menu, closed with Escape
must "the box's menu" '[ -n "$(others "$all")" ]'
xdotool key Escape
must "the box's menu to close" '[ -z "$(others "$all")" ]'
[ "$(box_text)" = 12 ] || fail "the menu closing wiped the typing: $(box_text)"
echo "menu closed over the window: the box keeps 12"
xmessage -geometry +150+20 "another program" &
other=$!
timeout 10 xdotool search --sync --onlyvisible --class '^Xmessage$' >/dev/null || fail "no window of another program"
kill "$other"
wait "$other" 2>/dev/null || true
must "the other program's window to go" '! xdotool search --onlyvisible --class "^Xmessage$" >/dev/null 2>&1'
wait_until '[ "$(box_text)" = 255 ]' || true
[ "$(box_text)" = 255 ] || fail "uncovering by another window did not refresh the box: $(box_text)"
echo "another window uncovered the box: refreshed to 255"
# CSS through the real clipboard: a colour pasted into the foreground's code
# box, then the pair copied with Ctrl+Shift+C outside the boxes.
printf '%s' '  rgb(255 128 0);' | xclip -selection clipboard
must "the CSS on the clipboard" '[ "$(clipboard)" = "  rgb(255 128 0);" ]'
xdotool mousemove 289 101 click 1             # the foreground's code box (client 257..311, 91..112)
xdotool key ctrl+a ctrl+v
xdotool key Tab                               # leaving the box enters the code
wait_until '[ "$(pair_now)" = "color: #FF8000; background-color: #000000;" ]' || true
pair=$(xclip -o -selection clipboard)
[ "$pair" = "color: #FF8000; background-color: #000000;" ] || fail "pasting and copying CSS gave: $pair"
echo "pasted rgb(255 128 0), copied: $pair"

# The eyedropper takes pixels of another program's window: its left half
# 123456, its right half ABCDEF.
"$colour_window" 700 500 200 100 123456 ABCDEF &
other=$!
wait_until '[ "$("$pixel_probe" 750 550)" = 123456 ]' || true
[ "$("$pixel_probe" 750 550)" = 123456 ] || fail "the window of known colours did not show"
xdotool key alt+f                             # Pick foreground
xdotool mousemove 850 550
# The magnifier sits below and to the right of the pointer, its middle
# showing the pixel under it enlarged.
wait_until '[ "$("$pixel_probe" $((850 + 20 + 45)) $((550 + 20 + 45)))" = ABCDEF ]' || true
magnified=$("$pixel_probe" $((850 + 20 + 45)) $((550 + 20 + 45)))
[ "$magnified" = ABCDEF ] || fail "the magnifier does not show the pixel under the pointer: $magnified"
xdotool click 1
wait_until '[ "$(pair_now)" = "color: #ABCDEF; background-color: #000000;" ]' || fail "Pick foreground took: $(pair_now)"
[ "$("$pixel_probe" $((850 + 20 + 45)) $((550 + 20 + 45)))" != ABCDEF ] || fail "the magnifier stayed after the pick"
echo "Pick foreground (Alt+F) took ABCDEF from another window"
# magnified PIXEL X Y: the magnifier, beside the pointer at X Y, shows PIXEL.
magnified() { [ "$("$pixel_probe" $(($2 + 20 + 45)) $(($3 + 20 + 45)))" = "$1" ]; }
xdotool mousemove 289 101 click 3             # the foreground code box's menu: Pick from the screen
must "the code box's menu" '[ -n "$(others "$all")" ]'
xdotool key k
xdotool mousemove 750 550
must "the magnifier over 123456" 'magnified 123456 750 550'
xdotool click 1
wait_until '[ "$(pair_now)" = "#123456" ]' || fail "the menu's pick took: $(pair_now)"   # the box has the focus
echo "the code box's menu picked 123456"
xdotool key Tab
xdotool key alt+k                             # Pick background, cancelled with Escape
xdotool mousemove 850 550
must "the magnifier over ABCDEF" 'magnified ABCDEF 850 550'
xdotool key Escape
must "the magnifier to close on Escape" '[ -z "$(others "$all")" ]'
xdotool click 1                               # no longer picking: a click on the other window
xdotool key alt+k                             # and cancelled with a right click
must "the magnifier over ABCDEF" 'magnified ABCDEF 850 550'
xdotool click 3
must "the magnifier to close on a right click" '[ -z "$(others "$all")" ]'
xdotool click 1                               # no longer picking
# The copy below comes after the clicks: a click taken as a pick would show in it.
[ "$(pair_now)" = "color: #123456; background-color: #000000;" ] || fail "a cancelled pick changed: $(pair_now)"
echo "Escape and a right click cancel picking"
xdotool key alt+k
must "the magnifier over ABCDEF" 'magnified ABCDEF 850 550'
xdotool click 1
wait_until '[ "$(pair_now)" = "color: #123456; background-color: #ABCDEF;" ]' || fail "Pick background took: $(pair_now)"
echo "Pick background (Alt+K) took ABCDEF"
kill "$other"
wait "$other" 2>/dev/null || true
# The magnifier passing over the window while picking is the program's own
# too: what is typed in a box stays.
xdotool mousemove 192 44 click 1              # the foreground's red decimal box
xdotool key ctrl+a
xdotool type 12
xdotool key alt+k
must "the magnifier" '[ -n "$(others "$all")" ]'
# The magnifier stands 20 pixels right of and below the pointer.
magnifier_at() {
  local X= Y=
  eval "$(xdotool getwindowgeometry --shell "$(others "$all" | awk 'NR == 1')" | grep -E '^[XY]=')"
  [ "$X" = $(($1 + 20)) ] && [ "$Y" = $(($2 + 20)) ]
}
for x in 100 140 180 220 260 300; do
  xdotool mousemove "$x" 30
  must "the magnifier beside the pointer at $x 30" 'magnifier_at "$x" 30'
done
xdotool key Escape
must "the magnifier to close" '[ -z "$(others "$all")" ]'
xdotool mousemove 192 44
[ "$(box_text)" = 12 ] || fail "the magnifier passing over the box wiped the typing: $(box_text)"
echo "the magnifier passed over the box: it keeps 12"
"$wm_close" "$all"
finish "24-bit screen closed"
