#!/usr/bin/env bash
# Installs what is missing, builds the program (Release, without the tests) into
# ./build-release (or $BUILD_DIR) and starts it. The tests build into ./build
# (scripts/test.sh), so neither command rebuilds the other's build.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
export BUILD_DIR="${BUILD_DIR:-build-release}"
BUILD_TYPE=Release ./scripts/build.sh -DTARV_BUILD_TESTS=OFF
program="$BUILD_DIR/program/tarv"
if [ ! -x "$program" ]; then
    echo "The build ended without the program: there is no executable $program" >&2
    echo "(see the build output above)." >&2
    exit 1
fi
exec "$program" "$@"
