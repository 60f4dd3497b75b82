#!/usr/bin/env bash
# Installs what is missing, builds everything into ./build (or $BUILD_DIR) and
# runs every test, the layer check among them. The program started by
# scripts/run.sh builds into ./build-release, so neither rebuilds the other.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
export BUILD_DIR="${BUILD_DIR:-build}"
# Unoptimised and without debug information: the test build compiles in about
# half the time, which keeps a clean CI run short.
BUILD_TYPE="${BUILD_TYPE:-Debug}" ./scripts/build.sh -DTARV_BUILD_TESTS=ON -DCMAKE_CXX_FLAGS_DEBUG=-O0
# CTEST_PARALLEL_LEVEL, when set, says how many tests run at once.
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"${CTEST_PARALLEL_LEVEL:-$(nproc)}" --timeout 300
