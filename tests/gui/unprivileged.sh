#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a test as the unprivileged user "nobody" when it is started as root,
# so that file permissions bind it (the super-user writes where they forbid
# it). Its home and XDG folders lie in a temporary folder of its own. Started
# as any other user, the test simply runs.
set -eu
if [ "$(id -u)" != 0 ]; then exec "$@"; fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
chown 65534:65534 "$home"
status=0
HOME=$home XDG_DATA_HOME=$home/data XDG_STATE_HOME=$home/state XDG_CONFIG_HOME=$home/config \
  XDG_CACHE_HOME=$home/cache XDG_RUNTIME_DIR=$home \
  setpriv --reuid=65534 --regid=65534 --clear-groups "$@" || status=$?
exit "$status"
