#!/usr/bin/env bash
# Install what is missing, build, and run the whole test suite through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cd build
ctest --output-on-failure --timeout 300 -j "$(nproc)"
