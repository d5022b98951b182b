#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 60).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
scripts/install-deps.sh test
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
for target in build/fuzz/fuzz/*_fuzz; do
  name=$(basename "$target")
  work=build/fuzz/corpus/$name
  mkdir -p "$work"
  echo "fuzzing $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -timeout=5 -max_len=512 -print_final_stats=1 \
    "$work" "fuzz/corpus/$name" 2>build/fuzz/$name.log || { tail -n 40 build/fuzz/$name.log; exit 1; }
  grep -E 'stat::number_of_executed_units' build/fuzz/$name.log
done
