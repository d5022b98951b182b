#!/usr/bin/env bash
# Benchmarks the Find files walk against GNU find and fd on deterministic trees.
# Usage: bench/run.sh [find]   Results go to bench/out/; the figures in bench/README.md come from it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release -DQUELVAR_BUILD_BENCH=ON >/dev/null
cmake --build --preset release --target quelvar-bench quelvar-make-tree >/dev/null
bin=build/release/bench
out=bench/out
mkdir -p "$out"

# name files directories
trees=("200k 200000 20000" "1m 1000000 100000")

make_tree() {
  local dir=$out/tree-$1
  if [ ! -f "$dir.done" ]; then
    rm -rf "$dir"
    echo "generating $dir ($2 files in $3 directories)"
    "$bin/quelvar-make-tree" "$dir" "$2" "$3"
    touch "$dir.done"
  fi
}

# Peak resident memory in KiB of one run of the walk.
peak_kib() {
  /usr/bin/time -f '%M' "$bin/quelvar-bench" find "$1" '*.mp3' 2>&1 >/dev/null | tail -n 1
}

bench_find() {
  local name=$1 dir=$out/tree-$1
  echo "== find: tree $name"
  hyperfine --warmup 2 --runs "${RUNS:-10}" --export-json "$out/find-$name.json" \
    --export-markdown "$out/find-$name.md" \
    -n quelvar-bench "$bin/quelvar-bench find $dir '*.mp3'" \
    -n "GNU find" "find $dir -name '.*' -type d -prune -o -type f -iname '*.mp3' -print" \
    -n "fdfind" "fdfind --no-ignore --type f --glob '*.mp3' --ignore-case . $dir"
  local listed bytes empty_kib full_kib
  listed=$("$bin/quelvar-bench" find "$dir" '*.mp3' | tail -n 1)
  bytes=$("$bin/quelvar-bench" find "$dir" '*.mp3' | head -n -1 | wc -c)
  mkdir -p "$out/empty"
  empty_kib=$(peak_kib "$out/empty")
  full_kib=$(peak_kib "$dir")
  local count=${listed% files}
  # bytes counts one newline per path; the list keeps an 8-byte offset per path instead.
  awk -v c="$count" -v b="$bytes" -v e="$empty_kib" -v f="$full_kib" 'BEGIN {
    extra = ((f - e) * 1024 - (b - c)) / c
    printf "listed %d paths, %.1f bytes each on average; peak RSS %d KiB (empty tree %d KiB);\n", c, (b - c) / c, f, e
    printf "memory beyond the path text: %.1f bytes per listed path\n", extra }' | tee "$out/find-$name-memory.txt"
}

what=${1:-find}
for spec in "${trees[@]}"; do
  read -r name files dirs <<<"$spec"
  make_tree "$name" "$files" "$dirs"
  case $what in
    find) bench_find "$name" ;;
  esac
done
