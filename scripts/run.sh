#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
BUILD_TYPE=Release ./scripts/build.sh
program="${BUILD_DIR:-build}/program/tarv"
if [ ! -x "$program" ]; then
    echo "The program window is not part of this build yet: the libraries, the ruleset" >&2
    echo "database and the tests are built (see README.md, 'What it does not do yet')." >&2
    exit 1
fi
exec "$program" "$@"
