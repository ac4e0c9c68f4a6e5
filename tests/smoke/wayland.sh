#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real tintora on a Wayland compositor (weston's headless backend), with
# no X server at all: it runs natively as one window, and a dead Wayland
# display gets one line and status 1, never an abort.
# usage: wayland.sh TINTORA
set -euo pipefail
tintora=$1
fail() { echo "wayland: $*" >&2; exit 1; }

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
sleep 1
kill -0 "$app" 2>/dev/null || fail "the program ended on its own"
toplevels=$(grep -c 'xdg_surface@[0-9]*.get_toplevel' "$runtime/client.log")
[ "$toplevels" -eq 1 ] || fail "$toplevels toplevel windows, expected one"
echo "native on weston: one window titled Tintora"
kill "$app"
wait "$app" 2>/dev/null || true
app=
