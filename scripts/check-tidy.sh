#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over the C++ sources of the ci build; any finding fails.
# Needs the ci preset configured (scripts/test.sh does that). The Windows backend and the fuzz
# targets are not part of that build.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/ci/compile_commands.json ] || cmake --preset ci >/dev/null
cmake --build --preset ci >/dev/null  # generated headers (moc, uic) must exist
git ls-files -z '*.cpp' ':!:core/win32/*' ':!:tests/win32/*' ':!:*_windows.cpp' ':!:fuzz/*' |
  xargs -0 -r -n 4 -P "$(nproc)" clang-tidy -p build/ci --quiet 2>/dev/null
echo "tidy: clean"
