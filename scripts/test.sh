#!/usr/bin/env bash
# Installs the dependencies, builds Quelvar and runs the whole test suite.
# Usage: scripts/test.sh [PRESET]   (default: ci; also dev, clang, asan, tsan, mingw-*)
# mingw-gui first builds the static Qt for Windows (scripts/build-qt-mingw.sh: about 35 minutes
# on two cores the first time, then cached) and runs the Windows program's tests under wine.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-ci}
case $preset in
  mingw-*) scripts/install-deps.sh windows ;;
  *) scripts/install-deps.sh test ;;
esac
if [ "$preset" = mingw-gui ]; then
  QUELVAR_QT_MINGW=$(scripts/build-qt-mingw.sh | tail -n 1)
  export QUELVAR_QT_MINGW
fi
CTEST_PARALLEL_LEVEL=$(nproc) cmake --workflow --preset "$preset"
