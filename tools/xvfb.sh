# SPDX-License-Identifier: MIT
# Sourced by the scripts that need a virtual X server: start_xvfb FIRST LAST
# starts Xvfb on the first free display number in that range, exports DISPLAY,
# waits until the server answers and stops it when the script exits.
start_xvfb() {
  local n
  for n in $(seq "$1" "$2"); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
  done
  # -noreset: the program's display check connects and leaves just before Qt
  # connects; a server that resets when its last client leaves would refuse Qt.
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
  export DISPLAY=":$n"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY XDG_SESSION_TYPE
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "Xvfb did not start on :$n" >&2
  return 1
}
