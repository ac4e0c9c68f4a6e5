#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command with settings, palettes and recent colours in a home of its
# own, made afresh and removed afterwards, so that nothing a user or another
# test left (a palette window that was open, say) changes what it sees.
# usage: fresh_home.sh COMMAND [ARG ...]
set -uo pipefail
home=$(mktemp -d)
export XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_STATE_HOME="$home/state" XDG_CACHE_HOME="$home/cache"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME" "$XDG_CACHE_HOME"
"$@"
status=$?
rm -rf "$home"
exit $status
