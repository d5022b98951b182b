#!/bin/sh
# The FAT reservation's window, measured: a racer renames a file of its own onto each new name
# the moment the rename's empty placeholder appears there, while quelvar-cli renames N files on a
# fresh fusefat image. Prints how many of the racer's files the rename replaced (the window
# left), how many listed files ended under neither name, and how the rename reported them.
# Usage: bench/reservation_racer.sh QUELVAR_CLI [N] [ROUNDS]   (needs fusefat, mkfs.vfat, /dev/fuse)
set -eu
cli=$1; n=${2:-100}; rounds=${3:-4}
work=$(mktemp -d); trap 'fusermount -u "$work/m" 2>/dev/null || true; rm -rf "$work"' EXIT
round=0
while [ $round -lt "$rounds" ]; do
  fusermount -u "$work/m" 2>/dev/null || true
  rm -rf "$work/m" "$work/img"; mkdir "$work/m"
  truncate -s 16M "$work/img"; mkfs.vfat "$work/img" >/dev/null
  timeout 20 fusefat -o rw+ "$work/img" "$work/m" >/dev/null
  d=$work/m/sub; mkdir "$d"; : >"$work/list"
  i=0
  while [ $i -lt "$n" ]; do
    printf "own %d" $i >"$d/F$i.MP3"; printf "racer %d" $i >"$d/R$i"
    echo "$d/F$i.MP3" >>"$work/list"; i=$((i + 1))
  done
  # The racer waits for each new name in turn and, while it is the empty placeholder, renames its
  # file onto it at once; a name that already holds the renamed file it leaves alone.
  ( i=0; while [ $i -lt "$n" ]; do
      t=0; while [ ! -e "$d/F$i.WAV" ] && [ $t -lt 20000 ]; do t=$((t + 1)); done
      [ -s "$d/F$i.WAV" ] || mv "$d/R$i" "$d/F$i.WAV" 2>/dev/null || true; i=$((i + 1)); done ) &
  racer=$!
  timeout 300 "$cli" rename --ext .WAV --from "$work/list" >"$work/out" 2>"$work/err" || true
  wait $racer
  replaced=0; lost=0; reported_ok=0
  i=0
  while [ $i -lt "$n" ]; do
    own="own $i"; racer_text="racer $i"
    wav=$(cat "$d/F$i.WAV" 2>/dev/null || true); mp3=$(cat "$d/F$i.MP3" 2>/dev/null || true)
    r=$(cat "$d/R$i" 2>/dev/null || true)
    [ "$wav" = "$racer_text" ] || [ "$r" = "$racer_text" ] || replaced=$((replaced + 1))
    [ "$wav" = "$own" ] || [ "$mp3" = "$own" ] || lost=$((lost + 1))
    i=$((i + 1))
  done
  reported_ok=$(grep -c 'renamed OK' "$work/out" || true)
  echo "round $round: $replaced of $n racer files replaced by the rename, $lost listed files" \
       "under neither name, $reported_ok reported renamed OK"
  round=$((round + 1))
done
