#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real executable ends with status 0 on SIGTERM, SIGINT and SIGHUP, by its
# own exit path and not by the signal.
# usage: signals.sh TINTORA
set -uo pipefail
tintora=$1
export QT_QPA_PLATFORM=offscreen
unset WAYLAND_DISPLAY XDG_SESSION_TYPE

failures=0
# Whether the process catches the signal (its bit in SigCgt of /proc/PID/status).
catches() {
  local mask
  mask=$(awk '/^SigCgt:/ {print $2}' "/proc/$1/status" 2>/dev/null) || return 1
  [ -n "$mask" ] && (( (16#$mask >> ($2 - 1)) & 1 ))
}

for sig in TERM INT HUP; do
  num=$(kill -l "$sig")
  "$tintora" &
  pid=$!
  ready=0
  for _ in $(seq 1 200); do
    if catches "$pid" "$num"; then ready=1; break; fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ "$ready" -ne 1 ]; then
    echo "FAIL: SIG$sig: the program never came to catch the signal"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    failures=$((failures + 1))
    continue
  fi
  # The handler is in place; what it writes waits in its socket until the
  # event loop reads it, however soon the signal comes.
  kill -s "$sig" "$pid"
  status=none
  for _ in $(seq 1 100); do
    if ! kill -0 "$pid" 2>/dev/null; then break; fi
    sleep 0.05
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: SIG$sig: still running after 5 s"
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null
    failures=$((failures + 1))
    continue
  fi
  wait "$pid"
  status=$?
  if [ "$status" -ne 0 ]; then
    echo "FAIL: SIG$sig: status $status"
    failures=$((failures + 1))
  else
    echo "ok: SIG$sig ends the program with status 0"
  fi
done
exit $((failures > 0))
