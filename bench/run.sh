#!/usr/bin/env bash
# Benchmarks quelvar-cli find against GNU find, bfs and fd on deterministic trees, and
# quelvar-cli rename against Debian's rename (perl) and a plain loop of renameat2 calls; what the
# stop checks and progress reports cost the core (quelvar-progress-cost); and both commands
# through the window (offscreen) against the core alone, with the event loop's latency meanwhile.
# The walk reading ahead on threads: on a FUSE view whose listings wait, warm and cold (walk).
# Usage: bench/run.sh [find|rename|progress|ui|walk|walk-warm|all|disks]   Results go to bench/out/; the figures in bench/README.md come from it.
# CPUS=0,1 bench/run.sh walk runs everything on those processors only (taskset), as on a 2-core
# machine.
set -euo pipefail
if [ -n "${CPUS:-}" ] && [ -z "${QUELVAR_BENCH_PINNED:-}" ]; then
  QUELVAR_BENCH_PINNED=1 exec taskset -c "$CPUS" "$0" "$@"
fi
cd "$(dirname "$0")/.."
scripts/install-deps.sh bench
cmake --preset release -DQUELVAR_BUILD_BENCH=ON >/dev/null
cmake --build --preset release --target quelvar-cli quelvar-progress-cost quelvar-make-tree rename-loop \
  quelvar-ui-bench walk-loop delay-fs quelvar-walk-opens timed >/dev/null
cli=build/release/cli/quelvar-cli
bin=build/release/bench
out=bench/out
mkdir -p "$out"

# name files directories
trees=("200k 200000 20000" "1m 1000000 100000")

# make_tree NAME FILES DIRECTORIES [EXT]: bench/out/tree-NAME, made once.
make_tree() {
  local dir=$out/tree-$1
  if [ ! -f "$dir.done" ]; then
    rm -rf "$dir"
    echo "generating $dir ($2 files in $3 directories)"
    "$bin/quelvar-make-tree" "$dir" "$2" "$3" ${4:+"$4"}
    touch "$dir.done"
  fi
}

# race OUT ROUNDS NAME COMMAND [NAME COMMAND]...: runs the commands in turn, round after round
# (after one warm-up round), and prints each one's median wall time and median processor time
# (user + system) with their ratios to the first command's. The machine's speed drifts by tens of
# percent within minutes; taking turns spreads the drift over all commands alike. A command may
# set a round limit with "@N " before it.
race() {
  local out_file=$1 rounds=$2
  shift 2
  local names=() commands=() limits=()
  while [ $# -gt 0 ]; do
    names+=("$1")
    local command=$2 limit=$rounds
    if [[ $command =~ ^@([0-9]+)\ (.*)$ ]]; then limit=${BASH_REMATCH[1]}; command=${BASH_REMATCH[2]}; fi
    commands+=("$command")
    limits+=("$limit")
    shift 2
  done
  local times cpu
  times=$(mktemp)
  cpu=$(mktemp)
  for ((round = -1; round < rounds; round++)); do
    for i in "${!commands[@]}"; do
      [ "$round" -lt "${limits[$i]}" ] || continue
      "$bin/timed" "$cpu" bash -c "${commands[$i]}" >/dev/null
      [ "$round" -ge 0 ] && echo "$i $(awk '{printf "%d %d", $1, $2}' "$cpu")" >>"$times"
    done
  done
  for i in "${!names[@]}"; do
    local wall processor
    wall=$(awk -v i="$i" '$1 == i {print $2}' "$times" | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)], NR}')
    processor=$(awk -v i="$i" '$1 == i {print $3}' "$times" | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}')
    echo "$wall $processor ${names[$i]}"
  done | awk 'NR == 1 {base = $1; cpu_base = $3} {
      name = $0; sub(/^[0-9]+ [0-9]+ [0-9]+ /, "", name)
      printf "%-24s median %7d ms over %2d runs  %5.2fx the first; processor %7d ms  %5.2fx\n",
        name, $1, $2, $1 / base, $3, $3 / cpu_base }' |
    tee "$out_file"
  rm -f "$times" "$cpu"
}

# Peak resident memory in KiB of one run of the walk.
peak_kib() {
  /usr/bin/time -f '%M' "$cli" find "$1" '*.mp3' 2>&1 >/dev/null | tail -n 1
}

bench_find() {
  local name=$1 dir=$out/tree-$1
  echo "== find: tree $name"
  race "$out/find-$name.txt" "${RUNS:-10}" \
    quelvar-cli "$cli find $dir '*.mp3' 2>/dev/null" \
    "GNU find" "find $dir -name '.*' -type d -prune -o -type f -iname '*.mp3' -print" \
    bfs "bfs $dir -name '.*' -type d -prune -o -type f -iname '*.mp3' -print" \
    fdfind "fdfind --no-ignore --type f --glob '*.mp3' --ignore-case . $dir"
  local listed bytes empty_kib full_kib
  listed=$("$cli" find "$dir" '*.mp3' 2>&1 >/dev/null | tail -n 1)
  bytes=$("$cli" find "$dir" '*.mp3' 2>/dev/null | wc -c)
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

# 100k files in 1000 directories, renamed to .wav and back in each run; below RENAME_ROOT when
# set (a tmpfs, say), otherwise in bench/out.
rename_root=${RENAME_ROOT:-$out}
make_rename_tree() {
  local dir=$rename_root/rename-100k
  if [ ! -f "$dir.done" ]; then
    rm -rf "$dir"
    "$bin/quelvar-make-tree" "$dir" 600000 1000  # a sixth of the files are *.mp3: 100k
    touch "$dir.done"
  fi
}

# BASELINE_CLI names another quelvar-cli (an earlier build) to race beside this one.
bench_rename() {
  local dir=$rename_root/rename-100k
  make_rename_tree
  find "$dir" -name '*.mp3' -type f >"$out/rename-mp3.txt"
  sed 's/\.mp3$/.wav/' "$out/rename-mp3.txt" >"$out/rename-wav.txt"
  echo "== rename: $(wc -l <"$out/rename-mp3.txt") files to .wav and back in $dir"
  local baseline=()
  if [ -n "${BASELINE_CLI:-}" ]; then
    baseline=("baseline quelvar-cli" "$BASELINE_CLI rename --ext .wav --from $out/rename-mp3.txt 2>/dev/null && $BASELINE_CLI rename --ext .mp3 --from $out/rename-wav.txt 2>/dev/null")
  fi
  race "$out/rename.txt" "${RUNS:-10}" \
    "renameat2 loop" "$bin/rename-loop .wav <$out/rename-mp3.txt && $bin/rename-loop .mp3 <$out/rename-wav.txt" \
    "lstat + renameat2 loop" "$bin/rename-loop --check .wav <$out/rename-mp3.txt && $bin/rename-loop --check .mp3 <$out/rename-wav.txt" \
    "relative renameat2 loop" "$bin/rename-loop --relative .wav <$out/rename-mp3.txt && $bin/rename-loop --relative .mp3 <$out/rename-wav.txt" \
    "relative fstatat + renameat2" "$bin/rename-loop --relative --check .wav <$out/rename-mp3.txt && $bin/rename-loop --relative --check .mp3 <$out/rename-wav.txt" \
    quelvar-cli "$cli rename --ext .wav --from $out/rename-mp3.txt 2>/dev/null && $cli rename --ext .mp3 --from $out/rename-wav.txt 2>/dev/null" \
    file-rename "@3 xargs -d '\\n' file-rename 's/\\.mp3\\z/.wav/' <$out/rename-mp3.txt && xargs -d '\\n' file-rename 's/\\.wav\\z/.mp3/' <$out/rename-wav.txt" \
    "${baseline[@]}"
}

# FAT (fusefat) and exFAT (exfat-fuse on a loop device) images with 300 files in 10
# directories, renamed to .WAV and back: what a rename costs there against the plain loop.
# (fusefat slows down with every file a directory holds: 2,000 files took minutes per round.)
# mount_kind KIND IMAGE MNT: a fresh file system of KIND mounted at MNT (sshfs: a share of a
# local directory from an sshd started here on 127.0.0.1).
mount_kind() {
  local kind=$1 image=$2 mnt=$3
  case $kind in
    fat)
      truncate -s 64M "$image" && mkfs.vfat "$image" >/dev/null
      timeout 20 fusefat -o rw+ "$image" "$mnt" ;;
    exfat)
      truncate -s 64M "$image" && mkfs.exfat "$image" >/dev/null
      disk_device=$(losetup -f --show "$image")
      timeout 20 mount.exfat-fuse "$disk_device" "$mnt" ;;
    ntfs)
      truncate -s 64M "$image" && mkntfs -F -Q "$image" >/dev/null 2>&1
      timeout 20 ntfs-3g "$image" "$mnt" ;;
    sshfs)
      local keys=$disk_work/keys
      mkdir -p "$keys" "$image" /run/sshd
      rm -f "$keys"/*
      ssh-keygen -q -t ed25519 -N '' -f "$keys/client" && ssh-keygen -q -t ed25519 -N '' -f "$keys/host"
      printf '%s\n' "Port 2299" "ListenAddress 127.0.0.1" "HostKey $keys/host" \
        "AuthorizedKeysFile $keys/client.pub" "PidFile $keys/sshd.pid" "UsePAM no" \
        "StrictModes no" "PermitRootLogin prohibit-password" "Subsystem sftp internal-sftp" \
        >"$keys/sshd_config"
      /usr/sbin/sshd -f "$keys/sshd_config"
      sshd_pid_file=$keys/sshd.pid
      timeout 20 sshfs -o "IdentityFile=$keys/client,StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null,BatchMode=yes,port=2299" \
        "$(id -un)@127.0.0.1:$image" "$mnt" ;;
  esac
}

# Renames on the file systems without an atomic no-replace rename, each through its fallback:
# FAT and exFAT reserve the new name, NTFS (ntfs-3g) and sshfs link it and move the old name
# aside. The plain loop renames with rename(), which replaces whatever holds the new name.
bench_disks() {
  disk_work=$(mktemp -d) disk_mnt= disk_device= sshd_pid_file=
  unmount_disk() {
    [ -z "$disk_mnt" ] || ! mountpoint -q "$disk_mnt" || timeout 20 fusermount -u "$disk_mnt"
    [ -z "$disk_device" ] || losetup -d "$disk_device"
    [ -z "$sshd_pid_file" ] || kill "$(cat "$sshd_pid_file")"
    disk_device= sshd_pid_file=
  }
  trap 'unmount_disk; rm -rf "$disk_work"' EXIT
  for kind in ${DISKS:-fat exfat ntfs sshfs}; do
    local mnt=$disk_work/$kind
    disk_mnt=$mnt
    mkdir -p "$mnt"
    mount_kind "$kind" "$disk_work/$kind.img" "$mnt"
    for d in $(seq 10); do
      mkdir "$mnt/D$d"
      for f in $(seq 30); do : >"$mnt/D$d/F$f.MP3"; done
    done
    find "$mnt" -name '*.MP3' -type f >"$out/$kind-mp3.txt"
    sed 's/\.MP3$/.WAV/' "$out/$kind-mp3.txt" >"$out/$kind-wav.txt"
    echo "== rename on $kind: $(wc -l <"$out/$kind-mp3.txt") files to .WAV and back"
    race "$out/rename-$kind.txt" "${RUNS:-3}" \
      "plain rename loop (replaces)" "$bin/rename-loop --plain .WAV <$out/$kind-mp3.txt && $bin/rename-loop --plain .MP3 <$out/$kind-wav.txt" \
      quelvar-cli "$cli rename --ext .WAV --from $out/$kind-mp3.txt >/dev/null 2>&1 && $cli rename --ext .MP3 --from $out/$kind-wav.txt >/dev/null 2>&1" \
      ${BASELINE_CLI:+"earlier quelvar-cli"} ${BASELINE_CLI:+"$BASELINE_CLI rename --ext .WAV --from $out/$kind-mp3.txt >/dev/null 2>&1 && $BASELINE_CLI rename --ext .MP3 --from $out/$kind-wav.txt >/dev/null 2>&1"}
    unmount_disk
  done
}

# The core with and without a live Progress, in one process, taking turns.
bench_progress() {
  echo "== progress and stop checks: walk of tree 1m"
  "$bin/quelvar-progress-cost" find "$out/tree-1m" '*.mp3' "${RUNS:-10}" | tee "$out/progress-find.txt"
  echo "== progress and stop checks: rename of 100k files to .wav and back"
  make_rename_tree
  find "$rename_root/rename-100k" -name '*.mp3' -type f >"$out/rename-mp3.txt"
  "$bin/quelvar-progress-cost" rename "$out/rename-mp3.txt" "${RUNS:-10}" | tee "$out/progress-rename.txt"
}

bench_ui() {
  make_tree ui-200k 200000 20000 .mp3
  make_tree ui-1m 1000000 100000 .mp3
  make_tree ui-rename-100k 100000 1000 .mp3
  for name in ui-200k ui-1m; do
    echo "== window find: tree $name"
    "$bin/quelvar-ui-bench" find "$out/tree-$name" '*.mp3' "${RUNS:-5}" | tee "$out/ui-find-$name.txt"
  done
  echo "== window rename: 100k files"
  "$bin/quelvar-ui-bench" rename "$out/tree-ui-rename-100k" "${RUNS:-5}" | tee "$out/ui-rename.txt"
  echo "== window: new names shown and checked, 1M rows"
  "$bin/quelvar-ui-bench" newnames "$out/tree-ui-1m" "${RUNS:-5}" | tee "$out/ui-newnames.txt"
}

# bench_walk [warm]: with "warm", only the warm trees (the races, CPU time, the ways of opening,
# peak memory).
bench_walk() {
  local rounds=${RUNS:-5} only=${1:-}
  # On the delay file system: 2 ms per listing, as over a network; the sequential walks get
  # 3 rounds (the 20,000-directory tree takes them 45 s each).
  make_tree delay-2k 20000 2000
  make_tree delay-20k 200000 20000
  for name in delay-2k delay-20k; do
    [ "$only" = warm ] && break
    local mount=$out/mnt-$name
    mkdir -p "$mount"
    timeout 3600 "$bin/delay-fs" "$out/tree-$name" "$mount" 2000 -f &
    local server=$!
    for _ in $(seq 100); do mountpoint -q "$mount" && break; sleep 0.05; done
    echo "== walk: tree $name through delay_fs (2 ms per listing)"
    race "$out/walk-$name.txt" "$rounds" \
      walk_loop "@3 $bin/walk-loop $mount .mp3" \
      "quelvar-cli --threads 1" "@3 $cli find --threads 1 $mount 2>/dev/null" \
      quelvar-cli "$cli find $mount 2>/dev/null" \
      "quelvar-cli --threads 16" "$cli find --threads 16 $mount 2>/dev/null" \
      fdfind "fdfind --no-ignore --type f --glob '*.mp3' --ignore-case . $mount" \
      bfs "@3 bfs $mount -name '.*' -type d -prune -o -type f -iname '*.mp3' -print" \
      "GNU find" "@3 find $mount -name '.*' -type d -prune -o -type f -iname '*.mp3' -print"
    echo "== walk: tree $name through delay_fs, readers opening relative to the parent or by whole path"
    "$bin/quelvar-walk-opens" "$mount" '*.mp3' 16 "$rounds" | tee "$out/walk-$name-opens.txt"
    if [ "$name" = delay-2k ]; then
      echo "== walk: the window on tree $name through delay_fs (click to painted list)"
      "$bin/quelvar-ui-bench" find "$mount" '*.mp3' 3 | tee "$out/walk-$name-window.txt"
    fi
    fusermount3 -u "$mount"
    wait "$server" || true
  done
  for name in 200k 1m; do
    local dir=$out/tree-$name
    echo "== walk: tree $name, warm"
    race "$out/walk-$name-warm.txt" "$rounds" \
      walk_loop "$bin/walk-loop $dir .mp3" \
      "quelvar-cli --threads 1" "$cli find --threads 1 $dir 2>/dev/null" \
      quelvar-cli "$cli find $dir 2>/dev/null" \
      "quelvar-cli --threads 2" "$cli find --threads 2 $dir 2>/dev/null" \
      "quelvar-cli --threads 16" "$cli find --threads 16 $dir 2>/dev/null"
    echo "== walk: tree $name, warm, readers opening relative to the parent or by whole path"
    for threads in 2 16; do
      echo "--threads $threads"
      "$bin/quelvar-walk-opens" "$dir" '*.mp3' "$threads" "$rounds"
    done | tee "$out/walk-$name-opens.txt"
    [ "$only" = warm ] && continue
    echo "== walk: tree $name, cold (the page cache dropped before each run; median of 3)"
    {
      for command in "walk_loop|$bin/walk-loop $dir .mp3" "quelvar-cli --threads 1|$cli find --threads 1 $dir" \
        "quelvar-cli|$cli find $dir" "quelvar-cli --threads 16|$cli find --threads 16 $dir"; do
        for ((r = 0; r < 3; r++)); do
          sync
          echo 3 >/proc/sys/vm/drop_caches
          local start end
          start=$(date +%s%N)
          bash -c "${command#*|} >/dev/null 2>&1"
          end=$(date +%s%N)
          echo $(((end - start) / 1000000))
        done | sort -n | awk -v name="${command%%|*}" 'NR == 2 {printf "%-24s median %7d ms\n", name, $1}'
      done
    } | tee "$out/walk-$name-cold.txt"
  done
  echo "== walk: peak memory on tree 1m"
  for threads in 1 2 16; do
    echo "--threads $threads: $(/usr/bin/time -f '%M' "$cli" find --threads "$threads" "$out/tree-1m" 2>&1 >/dev/null | tail -n 1) KiB"
  done | tee "$out/walk-memory.txt"
}

what=${1:-all}
if [ "$what" = find ] || [ "$what" = all ]; then
  for shape in "${trees[@]}"; do
    read -r name files dirs <<<"$shape"
    make_tree "$name" "$files" "$dirs"
    bench_find "$name"
  done
fi
if [ "$what" = rename ] || [ "$what" = all ]; then
  bench_rename
fi
if [ "$what" = disks ]; then
  bench_disks
fi
if [ "$what" = progress ] || [ "$what" = all ]; then
  make_tree 1m 1000000 100000
  bench_progress
fi
if [ "$what" = ui ] || [ "$what" = all ]; then
  bench_ui
fi
if [ "$what" = walk-warm ]; then
  bench_walk warm
fi
if [ "$what" = walk ] || [ "$what" = all ]; then
  make_tree 200k 200000 20000
  make_tree 1m 1000000 100000
  bench_walk
fi
