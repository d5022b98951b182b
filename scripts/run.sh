#!/usr/bin/env bash
# Installs the dependencies, builds Quelvar (release preset) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/app/quelvar "$@"
