#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The hues screen's colour dialog and its "Pick Screen Color" on a real X
# server, with and without a window manager: however the picking ends and the
# dialog closes, one click on the screen's Quit ends the program with status 0,
# and so does a click on Quit while the dialog is picking.
# usage: dialog_quit.sh TINTORA PIXEL_PROBE WM_CLOSE
set -euo pipefail
tintora=$1
pixel_probe=$2
wm_close=$3

fail() { echo "dialog_quit: $*" >&2; exit 1; }
source "$(dirname "$0")/wait.sh"
source "$(dirname "$0")/../../tools/xvfb.sh"
start_xvfb 191 240 || fail "Xvfb did not start"

wm=
app=
# The window manager goes before the server it runs on.
# (A bare "wait" would wait for every child, the program too.)
trap 'kill $app $wm 2>/dev/null; [ -z "$wm" ] || wait $wm 2>/dev/null; kill $xvfb_pid 2>/dev/null || true' EXIT

# Points in client coordinates of the windows, in the program's fixed look.
hues_button="311 388"     # start screen
select_fore="113 62"      # hues screen: the foreground's Select
quit_button="522 392"     # hues screen: Quit
preview_block="312 270"   # hues screen: the block painted in the foreground
pick_button="122 190"     # dialog: Pick Screen Color
ok_button="384 382"       # dialog: OK
ok_frame="364 370"        # dialog: a point of OK's frame, greyed while picking
cancel_button="472 382"   # dialog: Cancel
dialog_swatch="276 300"   # dialog: the swatch of the current colour
desktop="900 700"         # bare root window, black, outside every window

# at WINDOW X Y: the screen point of client point X Y of WINDOW.
at() {
  local X= Y=
  eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^[XY]=')"
  echo $((X + $2)) $((Y + $3))
}
pixel() { "$pixel_probe" $(at "$@"); }
click() { xdotool mousemove --window "$1" $2 $3 click 1; }
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | awk 'NR == 1'; }
# shown NAME: waits up to 20 s for a visible window named NAME and prints its
# id. A search is tried again when a window that goes away under it (one of
# the last run's, the window manager's) makes it fail.
shown() {
  local pattern=$1 found=
  wait_until 'found=$(visible "$pattern"); [ -n "$found" ]' 20 || return 1
  echo "$found"
}

# open CASE [BEFORE]: starts the program, opens the dialog from the hues
# screen (white on black), runs BEFORE, starts picking and proves it live over
# the black desktop. Sets $hues and $dialog.
open_picking() {
  local case=$1
  "$tintora" &
  app=$!
  local start
  start=$(shown '^Tintora$') || fail "$case: no start screen"
  must "$case: the start screen to take the keyboard" '[ "$(focused)" = "$start" ]'
  click "$start" $hues_button
  hues=$(shown '^Hues$') || fail "$case: no hues screen"
  must "$case: white on the hues screen" '[ "$(pixel "$hues" $preview_block)" = FFFFFF ]'
  click "$hues" $select_fore
  dialog=$(shown '^Select Color$') || fail "$case: no dialog"
  must "$case: the dialog's swatch" '[ "$(pixel "$dialog" $dialog_swatch)" = FFFFFF ]'
  eval "${2:-}"
  click "$dialog" $pick_button
  xdotool mousemove $desktop
  # While picking the swatch follows the pointer.
  must "$case: the swatch to show the desktop's black" '[ "$(pixel "$dialog" $dialog_swatch)" = 000000 ]'
}

# ended CASE: the program has ended, with status 0, after one click on Quit.
ended() {
  local rc=0
  wait_until 'has_exited "$app"' 20 || fail "$1${wm:+ (window manager)}: one click on Quit did not end the program"
  wait "$app" || rc=$?
  [ "$rc" -eq 0 ] || fail "$1: exit status $rc"
  app=
  echo "$1${wm:+ (window manager)}: one click on Quit, exit status 0"
}

# run CASE ACTIONS EXPECTED [BEFORE]: open_picking, then ACTIONS until the
# dialog is gone; the foreground is EXPECTED, and one click on Quit ends the
# program.
run() {
  local case=$1 expected
  open_picking "$case" "${4:-}"
  eval "$2"
  eval "expected=$3"
  # Generous limits: under the sanitizers, beside the storms, a repaint can
  # take seconds.
  must "$case: the dialog to close" '[ -z "$(visible "^Select Color$")" ]' 20
  must "$case: the foreground $expected" '[ "$(pixel "$hues" $preview_block)" = "$expected" ]' 20
  click "$hues" $quit_button
  ended "$case"
}

# The dialog moved off the hues screen's Quit (its right part off the screen).
aside() {
  xdotool windowmove "$dialog" 600 250
  must "the dialog moved aside" '[ "$(at "$dialog" 0 0 | cut -d" " -f1)" -ge 590 ]'
}

# Picks a point of the hues screen's own background, beside the dialog, and
# takes it with OK; sets $beside_colour.
pick_beside() {
  beside_colour=$(pixel "$hues" 20 200)
  xdotool mousemove $(at "$hues" 20 200) click 1
  must "the swatch to show the screen's colour" '[ "$(pixel "$dialog" $dialog_swatch)" = "$beside_colour" ]'
  click "$dialog" $ok_button
}

# Enter ends picking with the colour under the pointer where the pointer is
# when the dialog reads the key: the pointer stays until picking has ended
# (OK, greyed while picking, looks enabled again), or a slow run would take
# the colour under OK.
enter_then_ok() {
  local picking
  picking=$(pixel "$dialog" $ok_frame)
  xdotool key Return
  must "OK enabled again once Enter ends picking" '[ "$(pixel "$dialog" $ok_frame)" != "$picking" ]' 20
  click "$dialog" $ok_button
}

cases() {
  run "picked with a click, OK" 'xdotool click 1; click "$dialog" $ok_button' 000000
  run "picked with Enter, OK" enter_then_ok 000000
  run "Escape, then OK" \
    'xdotool key Escape; must "the swatch back to white" "[ \"\$(pixel \"\$dialog\" \$dialog_swatch)\" = FFFFFF ]"; click "$dialog" $ok_button' \
    FFFFFF
  run "picked with a click, Cancel" 'xdotool click 1; click "$dialog" $cancel_button' FFFFFF
  run "closed while picking" '"$wm_close" "$dialog"' FFFFFF
  # Picking still takes a click on the program's own window...
  run "picked from the hues screen, OK" pick_beside '$beside_colour' aside
  # ...but a click on Quit is Quit's, while the dialog is picking.
  open_picking "Quit clicked while picking" aside
  click "$hues" $quit_button
  ended "Quit clicked while picking"
}

cases
# The same under a window manager, where the fault was seen.
openbox &
wm=$!
must "the window manager" 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"'
cases
