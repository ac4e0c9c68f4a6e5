#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what Tintora needs on Debian 12 (only what is missing), then
# configures and builds it into ./build with CMake and Ninja.
# usage: setup.sh [EXTRA-PACKAGE ...]   (packages a script needs besides these)
set -euo pipefail

cd "$(dirname "$0")/.."

packages=(
  # build
  g++ cmake ninja-build pkg-config qt6-base-dev libxcb1-dev libxcb-xkb-dev
  # build: design tokens (JSON) in and out
  nlohmann-json3-dev
  # build: fontconfig, started on a core of its own while the program starts
  libfontconfig-dev
  # build: the fonts built into the program
  fonts-liberation2 fonts-dejavu-core
  # run: the X11 and Wayland platform plugins, libxcb
  qt6-qpa-plugins qt6-wayland
  # tests and benchmarks: their libraries, a foreign theme for the look test,
  # groff to check the manual page, dpkg-dev to make the Debian package and
  # lintian to check it
  libgtest-dev librapidcheck-dev libbenchmark-dev libx11-dev qt6ct groff-base dpkg-dev lintian
  # tests: a real X server for the smoke test, and tools to drive it; clang
  # with its runtime libraries for the fuzzer; a private session bus for the
  # stand-in of the desktop portal; a headless Wayland compositor; the
  # accessibility bus and a screen reader's library to drive it
  xvfb xauth xdotool x11-utils xclip clang libclang-rt-14-dev dbus-daemon weston
  at-spi2-core python3-pyatspi
  # tests: a window manager for the colour dialog's smoke test, which also
  # runs where one reparents, focuses and stacks the windows
  openbox
  # tests and benchmarks of the commands: their scripts
  python3
  # tests: validators for the installed desktop entry and metadata
  desktop-file-utils appstream
  # tests: the German and Turkish locales, whose decimal comma and dotless i
  # CSS numbers and names must not follow
  locales
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "tintora: installing ${missing[*]}"
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The locales the tests set, generated when missing.
for locale in de_DE tr_TR; do
  if ! locale -a | grep -qx "${locale}.utf8"; then
    echo "tintora: generating ${locale}.UTF-8"
    sudo=()
    if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
    "${sudo[@]}" localedef -i "$locale" -f UTF-8 "${locale}.UTF-8"
  fi
done

# A release build, as the package is: the test command's warnings-as-errors
# then cover what only the optimiser finds.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${TINTORA_BUILD_TYPE:-Release}" \
  -DTINTORA_WERROR="${TINTORA_WERROR:-OFF}"
cmake --build build
