#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures from the start of the tintora process until its start screen is
# mapped on a virtual X server (the first paint follows at once).
# usage: bench/startup.sh [RUNS]   (after a build)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/xvfb.sh
start_xvfb 201 250
./build/bench/startup_probe ./build/src/tintora "${1:-11}"
