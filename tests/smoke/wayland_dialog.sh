#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The colour dialog natively on a Wayland compositor (weston, headless): its
# "Pick Screen Color" button is shown, disabled with the reason when no
# desktop portal answers, enabled with one (a stand-in inside the probe on a
# private session bus), and then the colour the portal picked is the one the
# dialog gives back.
# usage: wayland_dialog.sh DIALOG-PROBE
set -euo pipefail
probe=$1
fail() { echo "wayland dialog: $*" >&2; exit 1; }

runtime=$(mktemp -d)
chmod 700 "$runtime"
weston= bus=
trap 'kill $weston $bus 2>/dev/null || true; rm -rf "$runtime"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" \
  weston --backend=headless-backend.so --socket=tintora-dialog --width=1024 --height=768 --idle-time=0 \
  >"$runtime/weston.log" 2>&1 &
weston=$!
for _ in $(seq 100); do [ -S "$runtime/tintora-dialog" ] && break; sleep 0.1; done
[ -S "$runtime/tintora-dialog" ] || { cat "$runtime/weston.log" >&2; fail "weston did not start"; }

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

probe() {
  env -u DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=tintora-dialog \
    DBUS_SESSION_BUS_ADDRESS="$address" timeout 30 "$probe" "$1" >"$runtime/probe.out" 2>"$runtime/probe.err" ||
    { rc=$?; cat "$runtime/probe.out" "$runtime/probe.err" >&2; fail "the probe ($1) ended with status $rc"; }
  cat "$runtime/probe.out"
}
expect() {  # OUTPUT LINE
  grep -Fxq -- "$2" <<<"$1" || fail "expected \"$2\" in:
$1"
}

out=$(probe none)
echo "$out"
expect "$out" "platform wayland"
grep -q 'pick button visible=1 enabled=0 tooltip=".*Wayland.*"' <<<"$out" || fail "no reason given without a portal"
expect "$out" "chosen rgb(255 128 0)"

out=$(probe portal)
echo "$out"
expect "$out" "platform wayland"
expect "$out" 'pick button visible=1 enabled=1 tooltip=""'
expect "$out" "portal asked to pick"
expect "$out" "chosen rgb(51 102 153)"
echo "the dialog's pick button is shown on Wayland, with and without the desktop's colour picker"
