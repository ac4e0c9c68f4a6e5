#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Install what is missing, build, and run the whole test suite through CTest:
# the regular build, the same suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer, and a brief fuzzing run of the entry parsing.
set -euo pipefail
cd "$(dirname "$0")/.."
TINTORA_WERROR=ON bash tools/setup.sh
jobs=$(nproc)

echo "== tests"
(cd build && ctest --output-on-failure --timeout 600 -j "$jobs")

echo "== tests with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTINTORA_SANITIZE=ON -DTINTORA_WERROR=ON >/dev/null
cmake --build build-asan
(cd build-asan &&
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  LSAN_OPTIONS="suppressions=$PWD/../tests/sanitizers/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --output-on-failure --timeout 1800 -j "$jobs" -E package_deb)  # the package is built without sanitizers

echo "== fuzzing the entry parsing and the palette files"
cmake -S tests/fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz
(cd build-fuzz && ctest --output-on-failure --timeout 600)
