#!/bin/sh
# Runs a test program in a home folder of its own, made fresh under /tmp and
# removed afterwards. The home is short whatever the build folder's path, so
# that local sockets and temporary folders below it fit their address.
home=$(mktemp -d /tmp/tarv-test.XXXXXX) || exit 1
trap 'rm -rf "$home"' EXIT
export HOME="$home" TMPDIR="$home" XDG_RUNTIME_DIR="$home" \
    XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_CACHE_HOME="$home/.cache"
cd "$home" || exit 1
"$@"
