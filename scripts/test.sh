#!/usr/bin/env bash
# Installs the dependencies, builds Quelvar and runs the whole test suite.
# Usage: scripts/test.sh [PRESET]   (default: ci; also dev, asan)
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-ci}
scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
