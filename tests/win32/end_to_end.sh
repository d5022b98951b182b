#!/usr/bin/env bash
# The real quelvar.exe under wine, used from the keyboard as a user would: type a start directory
# (a Z: path) on a small tree, press Find files, then Rename, and check the files on disk. Takes
# a screenshot of the window and checks that it is drawn.
# Usage: end_to_end.sh QUELVAR_EXE WORK_DIR   (with DISPLAY and WINEPREFIX set: wine-session.sh)
set -euo pipefail
exe=$1
work=$2
rm -rf "$work"
mkdir -p "$work/tree/sub" "$work/tree/.hidden"
# A name outside every ANSI code page, one that does not match, and a dot-directory to skip.
for f in a.mp3 sub/B.MP3 "sub/Ωμέγα 日本.mp3" notes.txt .hidden/skip.mp3; do
  echo "$f" >"$work/tree/$f"
done

wine "$exe" </dev/null >"$work/quelvar.log" 2>&1 &
app=$!
trap 'kill $app 2>/dev/null; true' EXIT
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Quelvar$' | head -n 1)
[ -n "$window" ] || { echo "no Quelvar window" >&2; exit 1; }

# Each wait is for what the window shows, never for a fixed time: a loaded machine may take
# long. until_shown WHAT TEST... retries TEST for up to two minutes.
until_shown() {
  local what=$1
  shift
  for _ in $(seq 1200); do
    "$@" && return 0
    sleep 0.1
  done
  echo "timed out waiting for $what" >&2
  exit 1
}
shot() { import -window root "$1" 2>/dev/null; }
# The screen now, in now.png, with the window's place in X, Y, WIDTH and HEIGHT.
look() {
  shot "$work/now.png" || return 1
  eval "$(xdotool getwindowgeometry --shell "$window")"
}
# A drawn window has its controls, texts and list in many colours; a blank one has one or two.
drawn() {
  look || return 1
  [ "$(convert "$work/now.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" -format %k info:)" -ge 16 ]
}
# The list's inside (the form puts it at 88,48 under the menu bar, 328x136) holds text once
# Find files has filled it: its mean is then below pure white.
list_filled() {
  look || return 1
  local mean
  mean=$(convert "$work/now.png" -crop "300x90+$((X + 100))+$((Y + 80))" -colorspace Gray \
    -format '%[fx:mean]' info:)
  awk -v m="$mean" 'BEGIN { exit !(m < 0.995) }'
}
until_shown "the first paint" drawn
xdotool windowfocus --sync "$window"

key() { xdotool key --delay 60 "$@"; }
# The focus starts in StartDir: type the path, Enter runs Find files, Alt+R presses Rename.
windows_path="Z:$(echo "$work/tree" | tr / '\\')"
xdotool type --delay 20 "$windows_path"
key Return  # Find files
until_shown "the found files in the list" list_filled
shot "$work/found.png"
key alt+r  # Rename
renamed() { [ -f "$work/tree/a.wav" ] && [ -f "$work/tree/sub/B.wav" ] &&
  [ -f "$work/tree/sub/Ωμέγα 日本.wav" ]; }
until_shown "the renamed files" renamed

expected=".hidden
.hidden/skip.mp3
a.wav
notes.txt
sub
sub/B.wav
sub/Ωμέγα 日本.wav"
actual=$(cd "$work/tree" && find . -mindepth 1 | sed 's|^\./||' | LC_ALL=C sort)
if [ "$actual" != "$(echo "$expected" | LC_ALL=C sort)" ]; then
  printf 'the tree after Rename:\n%s\nexpected:\n%s\n' "$actual" "$expected" >&2
  exit 1
fi
# Each file keeps its content.
[ "$(cat "$work/tree/sub/B.wav")" = "sub/B.MP3" ] || { echo "B.wav lost its content" >&2; exit 1; }

# The window is still drawn after the run.
drawn || { echo "the window looks blank" >&2; exit 1; }
cp "$work/now.png" "$work/renamed.png"
echo "window ${WIDTH}x${HEIGHT} at ${X},${Y}, drawn; screenshots in $work"
