#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Quotello and runs every test: core, windows (offscreen), printing through a private
# CUPS scheduler, and the end-to-end run on a real X server.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run test
build=${QUOTELLO_BUILD:-build}
# The tests and benchmarks are asked for by name: the build folder may have been configured
# first by scripts/run.sh, which leaves them out.
cmake -S . -B "$build" -G Ninja -DBUILD_TESTING=ON -DQUOTELLO_BENCH=ON ${QUOTELLO_CMAKE_ARGS:-} >/dev/null
cmake --build "$build"
cd "$build"
ctest --output-on-failure -j "$(nproc)"
