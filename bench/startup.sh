#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures from the start of the tintora process until its start screen is
# mapped on a virtual X server (the first paint follows at once), and its
# resident memory then, run by run in turn with a bare Qt window with a label,
# a line edit and a button (bench/floor_window.cpp).
# Both run in a home of their own, so that nothing the user left (a palette
# window that was open, say) changes what is measured.
# usage: bench/startup.sh [RUNS]   (after a build)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/xvfb.sh
start_xvfb 201 250
tests/smoke/fresh_home.sh ./build/bench/startup_probe "${1:-15}" ./build/bench/floor_window ./build/src/tintora
