#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
BUILD_TYPE=Release ./scripts/build.sh
exec "${BUILD_DIR:-build}/program/tarv" "$@"
