# SPDX-License-Identifier: MIT
# Sourced by the smoke scripts: each step waits for what the next one needs,
# never for a fixed time.
#
# wait_until CONDITION [SECONDS]: evaluates CONDITION (a shell test) every
# 50 ms until it holds; status 1 if it never did within SECONDS (default 5).
wait_until() {
  local s=${2:-5} frac
  # Microseconds, whatever the locale's decimal separator.
  frac=${s#*.}; [ "$frac" = "$s" ] && frac=0
  frac=${frac}000000
  local deadline=$(( ${EPOCHREALTIME//[!0-9]/} + ${s%%.*} * 1000000 + 10#${frac:0:6} ))
  while :; do
    eval "$1" && return 0
    (( ${EPOCHREALTIME//[!0-9]/} < deadline )) || return 1
    sleep 0.05
  done
}

# must WHAT CONDITION [SECONDS]: wait_until, and when it times out the script
# ends with "timed out waiting for WHAT".
must() {
  wait_until "$2" "${3:-5}" && return 0
  echo "${0##*/}: timed out after ${3:-5} s waiting for $1" >&2
  exit 1
}

# The window that has the keyboard, as a decimal id (empty if none).
focused() { xdotool getwindowfocus 2>/dev/null || true; }

# has_exited PID: the process is gone (or a zombie waiting to be reaped).
has_exited() { ! kill -0 "$1" 2>/dev/null || [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" = Z ]; }
