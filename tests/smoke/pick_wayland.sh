#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `tintora pick` natively on a Wayland compositor (weston, headless), where
# only the desktop portal's colour picker can pick: with a stand-in portal on
# a private session bus it prints the colour the portal picked, status 0;
# without a portal, and with one that has no colour picker (version 1), it
# says in one line that the desktop has none, status 1.
# usage: pick_wayland.sh TINTORA PORTAL_STANDIN
set -euo pipefail
tintora=$1
standin=$2
fail() { echo "pick on wayland: $*" >&2; exit 1; }

runtime=$(mktemp -d)
chmod 700 "$runtime"
weston= bus= portal=
trap 'kill $portal $weston $bus 2>/dev/null || true; rm -rf "$runtime"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" \
  weston --backend=headless-backend.so --socket=tintora-pick --width=1024 --height=768 --idle-time=0 \
  >"$runtime/weston.log" 2>&1 &
weston=$!
for _ in $(seq 100); do [ -S "$runtime/tintora-pick" ] && break; sleep 0.1; done
[ -S "$runtime/tintora-pick" ] || { cat "$runtime/weston.log" >&2; fail "weston did not start"; }

# A session bus of the test's own that starts nothing on demand: a portal
# installed on this machine must not answer.
cat >"$runtime/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$runtime</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
dbus-daemon --config-file="$runtime/bus.conf" --nofork --print-address=3 3>"$runtime/bus.address" 2>/dev/null &
bus=$!
for _ in $(seq 50); do [ -s "$runtime/bus.address" ] && break; sleep 0.1; done
address=$(head -1 "$runtime/bus.address")
[ -n "$address" ] || fail "dbus-daemon did not start"

session=(env -u DISPLAY -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR="$runtime"
         WAYLAND_DISPLAY=tintora-pick DBUS_SESSION_BUS_ADDRESS="$address")
# Runs `tintora pick ARGS`; its status in $rc, its output in $out and $err.
pick() {
  set +e
  "${session[@]}" timeout 30 "$tintora" pick "$@" >"$runtime/out" 2>"$runtime/err"
  rc=$?
  set -e
  out=$(cat "$runtime/out")
  err=$(cat "$runtime/err")
}
# Starts the stand-in portal with ARGS and waits until it holds its name
# (the bus may still hold it for the one that was just ended).
start_portal() {
  local _try
  for _try in $(seq 20); do
    "${session[@]}" "$standin" "$@" >"$runtime/portal.out" 2>&1 &
    portal=$!
    while kill -0 "$portal" 2>/dev/null && ! grep -qx ready "$runtime/portal.out"; do sleep 0.1; done
    grep -qx ready "$runtime/portal.out" && return 0
    wait "$portal" 2>/dev/null || true
    sleep 0.2
  done
  cat "$runtime/portal.out" >&2
  fail "the stand-in portal did not start"
}
stop_portal() {
  kill "$portal"
  wait "$portal" 2>/dev/null || true
  portal=
}
# Status 1 and one line that tells there is no colour picker.
expect_none() {  # WHAT
  [ "$rc" -eq 1 ] && [ -z "$out" ] || fail "$1: status $rc, output '$out'"
  [ "$(printf '%s\n' "$err" | grep -c .)" -eq 1 ] || fail "$1: expected one line, got '$err'"
  [[ $err == "tintora pick: "*"colour picker"*"offers none" ]] || fail "$1: '$err'"
  echo "$1: status 1, \"$err\""
}

pick
expect_none "no portal"

start_portal old
pick
expect_none "a portal without a colour picker"
grep -qx "asked to pick" "$runtime/portal.out" && fail "the old portal was asked to pick"
stop_portal

start_portal 51 102 153
pick
[ "$rc" -eq 0 ] && [ "$out" = "#336699" ] && [ -z "$err" ] || fail "with the portal: status $rc, '$out', '$err'"
grep -qx "asked to pick" "$runtime/portal.out" || fail "the portal was never asked"
echo "with the portal: status 0, $out"
pick --to rgb
[ "$rc" -eq 0 ] && [ "$out" = "rgb(51 102 153)" ] || fail "with the portal, --to rgb: status $rc, '$out', '$err'"
echo "with the portal, --to rgb: $out"
