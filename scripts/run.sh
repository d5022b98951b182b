#!/usr/bin/env bash
# Installs the dependencies, builds Quelvar (release preset) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
if [ ! -x build/release/app/quelvar ]; then
  echo "Built the core and the bench driver (build/release/bench/quelvar-bench);" \
    "the window is not part of this build yet."
  exit 0
fi
exec build/release/app/quelvar "$@"
