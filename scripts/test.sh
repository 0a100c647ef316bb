#!/usr/bin/env bash
# Builds Quotello and runs every test: core, windows (offscreen), printing through a private
# CUPS scheduler, and the end-to-end run on a real X server.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${QUOTELLO_BUILD:-build}
cmake -S . -B "$build" -G Ninja ${QUOTELLO_CMAKE_ARGS:-} >/dev/null
cmake --build "$build"
cd "$build"
ctest --output-on-failure -j "$(nproc)"
