#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Quick start: install what is missing, build, and start Tintora.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
exec ./build/src/tintora
