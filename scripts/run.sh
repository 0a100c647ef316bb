#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Quotello and starts it: only what building and running need is installed, and only the
# program is built, with what it brings beside it (its printing module, the information
# program). The build folder is the one scripts/test.sh uses: a first configuration here leaves
# the tests and benchmarks out, and a later scripts/test.sh adds them without rebuilding the
# program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DBUILD_TESTING=OFF -DQUOTELLO_BENCH=OFF >/dev/null
fi
cmake --build build --target quotello
exec ./build/quotello
