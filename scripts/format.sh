#!/usr/bin/env bash
# Formats every tracked C++ file with the repository's .clang-format, as check-format.sh checks.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 -r clang-format -i
echo "format: applied"
