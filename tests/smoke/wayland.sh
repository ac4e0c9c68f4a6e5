#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real tintora on a Wayland compositor (weston's headless backend), with
# no X server at all: it runs natively as one window, and a dead Wayland
# display gets one line and status 1, never an abort. Then on weston's X11
# backend inside Xvfb, whose keyboard and pointer drive the compositor's own
# bindings: maximized, restored, full screen and back, and resized by its
# frame, the window honours every size the compositor sets, the program lives
# on with a value typed before; the dialogs of a fixed size (the colour
# dialog, the palette window's New palette and Delete palette) take the
# maximized size too, and each opens wide enough to show its whole title in
# the title bar Qt draws; and its Quit button ends it with status 0. Each
# check waits for what it needs (up to 10 s), never for a fixed time.
# usage: wayland.sh TINTORA
set -euo pipefail
tintora=$1
here=$(cd "$(dirname "$0")" && pwd)
# A session bus of its own, for the accessibility bus that reads the value.
if [ -z "${TINTORA_IN_SESSION:-}" ]; then
  exec env TINTORA_IN_SESSION=1 dbus-run-session -- "$0" "$@"
fi
fail() { echo "wayland: $*" >&2; exit 1; }
source "$here/wait.sh"

runtime=$(mktemp -d)
chmod 700 "$runtime"
log=$runtime/weston.log
env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" \
  weston --backend=headless-backend.so --socket=tintora-test --width=1024 --height=768 --idle-time=0 >"$log" 2>&1 &
weston=$!
trap 'kill $weston $app 2>/dev/null || true; rm -rf "$runtime"' EXIT
app=
for _ in $(seq 100); do [ -S "$runtime/tintora-test" ] && break; sleep 0.1; done
[ -S "$runtime/tintora-test" ] || { cat "$log" >&2; fail "weston did not start"; }

run() { env -u DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$1" "${@:2}"; }

# A Wayland display that nothing answers on.
set +e
out=$(run tintora-dead "$tintora" 2>&1)
rc=$?
set -e
[ "$rc" -eq 1 ] || fail "a dead Wayland display gave status $rc: $out"
[ "$(printf '%s\n' "$out" | grep -c .)" -eq 1 ] || fail "expected one line, got: $out"
echo "dead Wayland display: status 1, \"$out\""

# The live one: the program comes up natively, with one toplevel window
# (the client's own protocol log lists what it asks the compositor for).
run tintora-test env WAYLAND_DEBUG=client "$tintora" >"$runtime/client.log" 2>&1 &
app=$!
for _ in $(seq 100); do grep -q 'xdg_toplevel@[0-9]*.set_title("Tintora")' "$runtime/client.log" && break; sleep 0.1; done
grep -q 'xdg_toplevel@[0-9]*.set_title("Tintora")' "$runtime/client.log" || {
  tail -20 "$runtime/client.log" >&2; fail "no window titled Tintora"; }
# Once the first picture of the window is attached the start is over: any
# other window would have been asked for before it.
for _ in $(seq 100); do grep -q 'wl_surface@[0-9]*\.attach(wl_buffer' "$runtime/client.log" && break; sleep 0.1; done
grep -q 'wl_surface@[0-9]*\.attach(wl_buffer' "$runtime/client.log" || {
  tail -20 "$runtime/client.log" >&2; fail "the window was never drawn"; }
kill -0 "$app" 2>/dev/null || fail "the program ended on its own"
toplevels=$(grep -c 'xdg_surface@[0-9]*.get_toplevel' "$runtime/client.log")
[ "$toplevels" -eq 1 ] || fail "$toplevels toplevel windows, expected one"
echo "native on weston: one window titled Tintora"
kill "$app"
wait "$app" 2>/dev/null || true
app=

# The compositor's own bindings (Super+Shift+M maximizes and restores the
# active window, Super+Shift+F makes it full screen and back) on weston's X11
# backend, its keyboard driven with xdotool on the X server it runs in.
source "$here/../../tools/xvfb.sh"
start_xvfb 171 199 || fail "Xvfb did not start"
/usr/libexec/at-spi-bus-launcher --launch-immediately 2>/dev/null &
atspi_bus=$!
xweston=
trap 'kill $weston $xweston $app $atspi_bus $xvfb_pid 2>/dev/null || true; rm -rf "$runtime"' EXIT
# One step through the accessibility bus (press, focus or read a control).
atspi() { timeout 30 /usr/bin/python3 "$here/atspi_do.py" "$@"; }
xlog=$runtime/weston-x11.log
XDG_RUNTIME_DIR="$runtime" weston --backend=x11-backend.so --use-pixman --socket=tintora-x11 \
  --width=720 --height=600 --idle-time=0 >"$xlog" 2>&1 &
xweston=$!
for _ in $(seq 300); do [ -S "$runtime/tintora-x11" ] && break; sleep 0.1; done
[ -S "$runtime/tintora-x11" ] || { cat "$xlog" >&2; fail "weston on X11 did not start"; }
log=$runtime/client-x11.log
run tintora-x11 env WAYLAND_DEBUG=client QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$tintora" >"$log" 2>&1 &
app=$!
# await WHAT CONDITION: waits up to 10 s for CONDITION (a shell test), and
# fails with the end of the program's log when it never holds.
await() {
  wait_until "$2" 10 && return 0
  tail -20 "$log" >&2
  fail "timed out after 10 s waiting for $1"
}
# The program ended, or the compositor refused it.
ended() { ! kill -0 "$app" 2>/dev/null || grep -q 'wl_display@1.error' "$log"; }
# The wl_surface of the window last titled TITLE.
surface_of() {
  sed -nE -e 's/.*get_xdg_surface\(new id (xdg_surface@[0-9]+), (wl_surface@[0-9]+)\).*/X \1 \2/p' \
    -e 's/.* -> (xdg_surface@[0-9]+)\.get_toplevel\(new id (xdg_toplevel@[0-9]+)\).*/T \1 \2/p' \
    -e 's/.* -> (xdg_toplevel@[0-9]+)\.set_title\("(.*)"\)$/N \1 \2/p' "$log" |
    awk -v title="$1" '$1 == "X" {xdg[$2] = $3} $1 == "T" {top[$3] = xdg[$2]}
                       $1 == "N" {t = $0; sub(/^N [^ ]+ /, "", t); if (t == title) s = top[$2]} END {print s}'
}
# The keyboard is SURFACE's: weston's last keyboard event for the program was
# an enter into it.
keyboard_on() {
  [ -n "$1" ] && [ "$(grep -o 'wl_keyboard@[0-9]*\.\(enter([0-9]*, wl_surface@[0-9]*\|leave(\)' "$log" | tail -1 |
                     sed 's/.*, //')" = "$1" ]
}
# The pictures the program attached to its windows (not the pointer's), one
# line each: "A SURFACE SIZE BUFFER" or, when weston gave a buffer back,
# "R BUFFER".
pictures() {
  sed -nE -e 's/.*create_buffer\(new id wl_buffer@([0-9]+), [0-9]+, ([0-9]+), ([0-9]+),.*/B \1 \2x\3/p' \
    -e 's/.* -> (wl_surface@[0-9]+)\.attach\(wl_buffer@([0-9]+),.*/A \1 \2/p' \
    -e 's/.* wl_buffer@([0-9]+)\.release\(\).*/R \1/p' "$log" |
    awk '$1 == "B" {size[$2] = $3} $1 == "R" {print}
         $1 == "A" && ($3 in size) && size[$3] + 0 > 100 {print "A", $2, size[$3], $3}'
}
# taken SIZE [SURFACE]: the last picture the program attached (to SURFACE) is
# SIZE, and weston has taken it: it gave back the buffer that the picture
# replaced, which it does only once it has the new one.
taken() {
  pictures | awk -v want="$1" -v only="${2:-}" '
    $1 == "A" && (only == "" || $2 == only) {last = $3; replaced = held[$2]; back = 0}
    $1 == "A" {held[$2] = $4}
    $1 == "R" && $2 == replaced {back = 1}
    END {exit !(last == want && back)}'
}
# The size of the last picture attached to SURFACE.
surface_size() { pictures | awk -v s="$1" '$1 == "A" && $2 == s {size = $3} END {print size}'; }
# Shown and active: a configure whose one state (4 bytes) is the activation.
await "the window's activation" "grep -q 'xdg_toplevel@[0-9]*.configure(0, 0, array\[4\])' \"\$log\""
# Keys reach the program only once weston has given it the keyboard.
await "the keyboard" "keyboard_on $(surface_of Tintora)"
# A value typed on the compositor's keyboard into the 24 bit page, which must
# outlive every change of size.
atspi press "24 bit colours" || fail "no 24 bit page"
# The value is typed again (at most three times) until the box reads it back.
typed=
for _ in 1 2 3; do
  atspi focus "Foreground code" || fail "the foreground code box takes no focus"
  xdotool key ctrl+a type 336699
  xdotool key Return
  for _ in $(seq 50); do
    typed=$(atspi read "Foreground code") || fail "the foreground code cannot be read"
    [ "$typed" = 336699 ] && break 2
    sleep 0.1
  done
done
[ "$typed" = 336699 ] || fail "typed 336699, the foreground code reads $typed"
# The last buffer the program attached: "WIDTHxHEIGHT".
last_buffer() { grep -o 'create_buffer(new id wl_buffer@[0-9]*, [0-9]*, [0-9]*, [0-9]*' "$log" |
                awk -F', ' '$3 > 100 {s = $3 "x" $4} END {print s}'; }
normal=$(last_buffer)
[ -n "$normal" ] || fail "no buffer attached"
# The last size the compositor set, with its states.
last_configure() { grep -o 'xdg_toplevel@[0-9]*.configure([0-9]*, [0-9]*, array\[[0-9]*\])' "$log" | tail -1 |
                   sed -E 's/.*configure\(([0-9]+), ([0-9]+), array\[([0-9]+)\]\)/\1x\2 \3/'; }
step() {  # KEYS WHAT EXPECTED-SIZE
  local before
  before=$(grep -c 'xdg_toplevel@[0-9]*.configure(' "$log")
  xdotool key "$1"
  await "$2: a configure from weston" "[ \"\$(grep -c 'xdg_toplevel@[0-9]*.configure(' \"\$log\")\" -gt $before ]"
  # Something to paint: the pointer over the window and the focus moved on.
  xdotool mousemove 300 300 mousemove 320 330 key Tab
  # Until weston has the picture of the expected size (or has ended the
  # program for another).
  await "$2: a picture of $3 taken by weston" "ended || taken $3"
  kill -0 "$app" 2>/dev/null || { grep -i error "$log" >&2; fail "$2 ended the program"; }
  ! grep -q 'wl_display@1.error' "$log" || { grep 'wl_display@1.error' "$log" >&2; fail "$2: protocol error"; }
  local size
  size=$(last_configure)
  [ "$(last_buffer)" = "$3" ] || fail "$2: buffer $(last_buffer), expected $3 (configured $size)"
  echo "$2: configured $size, buffer $(last_buffer)"
}
# weston's panel takes the top 32 rows of the 720 x 600 output.
step super+shift+m maximized 720x568
step super+shift+m restored "$normal"
step super+shift+f "full screen" 720x600
step super+shift+f "back from full screen" "$normal"
# Resized by its left edge (the right one may lie at the output's): Super and
# the right button, pressed in the window's left third and middle third of
# its height, dragged 50 pixels to the left. Where the window lies the
# pointer's last position in it tells: moved to a place over it and then one
# pixel right, it is there once the last two positions weston sent lie one
# pixel apart.
pointer_at() { grep -o 'wl_pointer@[0-9]*\.\(enter([0-9]*, wl_surface@[0-9]*\|motion([0-9]*\), [0-9]*\.[0-9]*, [0-9]*' "$log" |
               sed -E 's/.*, ([0-9]+)\.[0-9]+, ([0-9]+)$/\1 \2/'; }
moved_on() { pointer_at | tail -2 | awk 'NR == 1 {x = $1; y = $2} NR == 2 {ok = $1 == x + 1 && $2 == y} END {exit !ok}'; }
# One move at a time, each told before the next: two quick moves may reach
# weston as one.
pointer_events=$(pointer_at | wc -l)
# Told, and nothing more told for a tenth of a second.
told_and_still() {
  local now
  now=$(pointer_at | wc -l)
  [ "$now" -gt "$pointer_events" ] && sleep 0.1 && [ "$(pointer_at | wc -l)" = "$now" ]
}
# weston may place the window anywhere, partly off the output: a place over
# it is one where the pointer's arrival is told.
px=
for place in "330 340" "360 316" "100 100" "600 500" "150 450" "600 100" "40 300" "680 560"; do
  read -r cx cy <<<"$place"
  pointer_events=$(pointer_at | wc -l)
  xdotool mousemove "$cx" "$cy"
  if wait_until told_and_still 3; then px=$cx py=$cy; break; fi
done
[ -n "$px" ] || fail "the pointer never entered the window (or weston never told where)"
pointer_events=$(pointer_at | wc -l)
xdotool mousemove $((px + 1)) "$py"
wait_until moved_on 10 || fail "the pointer's move by one pixel was never told"
at=$(pointer_at | tail -1)
[ -n "$at" ] || fail "the pointer never entered the window"
read -r sx sy <<<"$at"
IFS=x read -r width height <<<"$normal"
x=$((px + 1 - sx + 60)) y=$((py - sy + height / 2))
[ "$x" -ge 50 ] || fail "the window's left edge is too near the output's to drag it 50 pixels"
xdotool mousemove "$x" "$y" sleep 0.3 keydown super sleep 0.2 mousedown 3 sleep 0.2 \
  mousemove $((x - 20)) "$y" sleep 0.2 mousemove $((x - 50)) "$y" sleep 0.3 mouseup 3 sleep 0.2 keyup super
await "the resize: a picture of $((width + 50))x$height taken by weston" "ended || taken $((width + 50))x$height"
kill -0 "$app" 2>/dev/null || fail "the resize ended the program"
! grep -q 'wl_display@1.error' "$log" || { grep 'wl_display@1.error' "$log" >&2; fail "resize: protocol error"; }
grep -q "xdg_toplevel@[0-9]*.configure($((width + 50)), $height, array\[[0-9]*\])" "$log" ||
  fail "the compositor never resized the window to $((width + 50))x$height (last $(last_configure))"
[ "$(last_buffer)" = "$((width + 50))x$height" ] || fail "resized: buffer $(last_buffer), expected $((width + 50))x$height"
echo "resized by the frame: configured $(last_configure), buffer $(last_buffer)"
[ "$(grep -c 'set_title("Tintora")' "$log")" -ge 1 ] || fail "the window lost its title"
kept=$(atspi read "Foreground code") || fail "the foreground code cannot be read any more"
[ "$kept" = 336699 ] || fail "the foreground code was 336699, now $kept"
echo "weston's bindings: maximize, restore, full screen and resize honoured, 336699 kept"

# Dialogs of a fixed size, maximized with the same binding: each takes the
# size weston sets, the program lives on, and the dialog closes again. Each
# is opened from the keyboard (a press through the accessibility bus would
# wait for the end of a modal dialog).

# How many lines of the log hold PATTERN.
count() { grep -c -- "$1" "$log" || true; }
wait_log() {  # PATTERN COUNT WHAT: waits until PATTERN is in the log more than COUNT times
  for _ in $(seq 150); do [ "$(count "$1")" -gt "$2" ] && return 0; sleep 0.1; done
  tail -20 "$log" >&2
  fail "$3"
}
# The title bar Qt draws: the title centred over the window's whole width and
# cut off 77 pixels before the right edge, where the bar's three buttons are.
title_room=77
# The first and last column of the title on the maximized dialog's title bar,
# once it is drawn in the middle of the 720 columns.
title_ink() {
  local left right
  read -r left right <<<"$(/usr/bin/python3 "$here/screen_ink.py" 35 32 $((720 - title_room - 35)) 30)"
  [ -n "$left" ] && (( (left + right) / 2 - 360 <= 3 && 360 - (left + right) / 2 <= 3 )) && echo "$left $right"
}
dialog_step() {  # TITLE CONTROL [CLOSE]: focuses CONTROL, opens its dialog with Space,
                #   maximizes it and closes it with the commands CLOSE (Escape without)
  local title=$1 control=$2 close=${3:-"xdotool key Escape"} shown maximized size closed surface normal left right need
  shown=$(count "set_title(\"$title\")")
  atspi focus "$control" || fail "no control $control"
  xdotool key space
  wait_log "set_title(\"$title\")" "$shown" "$control opened no dialog titled $title"
  # Shown and active: the last configure of all holds the activation alone,
  # and weston has handed it the keyboard, which its binding acts on.
  await "$title: its activation" "last_configure | grep -q ' 4\$'"
  surface=$(surface_of "$title")
  await "$title: the keyboard" "keyboard_on $surface"
  normal=$(surface_size "$surface")
  maximized=$(count 'xdg_toplevel@[0-9]*.configure(720, 568, ')
  closed=$(count 'xdg_toplevel@[0-9]*\.destroy()')
  xdotool key super+shift+m
  wait_log 'xdg_toplevel@[0-9]*.configure(720, 568, ' "$maximized" "$title: weston never maximized it"
  # Its next picture is drawn at that size, and weston takes it (or ends
  # the program).
  await "$title: a maximized picture taken by weston" "ended || taken 720x568 $surface"
  kill -0 "$app" 2>/dev/null || { grep -i error "$log" >&2; fail "maximizing $title ended the program"; }
  ! grep -q 'wl_display@1.error' "$log" || { grep 'wl_display@1.error' "$log" >&2; fail "$title: protocol error"; }
  size=$(last_configure)
  [ "$(last_buffer)" = 720x568 ] || fail "$title maximized: buffer $(last_buffer), expected 720x568 (configured $size)"
  # Its title, whole, in the middle of the maximized dialog's title bar
  # (rows 32 to 61 of the X screen, below weston's panel, and cut off from
  # column 643 on): as wide as that, plus the buttons' room on either side,
  # the dialog had to open.
  await "$title: its title on the screen" 'title_ink >/dev/null'
  read -r left right <<<"$(title_ink)"
  need=$((right - left + 1 + 2 * title_room))
  [ "${normal%x*}" -ge "$need" ] ||
    fail "$title opened $normal, too narrow for its title: $need pixels needed (the title $((right - left + 1)))"
  eval "$close"
  wait_log 'xdg_toplevel@[0-9]*\.destroy()' "$closed" "$close did not close $title"
  echo "$title: opened $normal (its title $((right - left + 1)) wide), maximized: configured $size, buffer 720x568, closed"
}
atspi press Hues || fail "no Hues page"
dialog_step "Select Color" "Select foreground"
# The palette window's dialogs. Once a dialog over it has closed, keys no
# longer reached the palette window here; shown afresh, it has them again.
show_palettes() {
  local palettes
  palettes=$(count 'set_title("Palette")')
  atspi press Palette || fail "no Palette button"
  wait_log 'set_title("Palette")' "$palettes" "the Palette button opened no palette window"
}
show_palettes
# A palette made through the dialog, for Delete to ask about.
dialog_step "New palette" "New palette" "xdotool type --delay 50 Brand; xdotool key Return"
atspi press Palette || fail "the Palette button is gone"
show_palettes
dialog_step "Delete palette" "Delete palette"
kill -0 "$app" 2>/dev/null || fail "the program ended after the dialogs"
# The normal way out: the page's Quit button.
atspi press Quit || fail "no Quit button"
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
! kill -0 "$app" 2>/dev/null || fail "Quit did not end the program"
set +e
wait "$app"
rc=$?
set -e
app=
[ "$rc" -eq 0 ] || { grep -i -E "error|leak|^    #[0-9]+ " "$log" | grep -v "^\[" | head -40 >&2; fail "Quit ended the program with status $rc"; }
echo "Quit: status 0"
