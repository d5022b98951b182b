#!/usr/bin/env bash
# The real quelvar.exe under wine, used from the keyboard as a user would: type a start directory
# (a Z: path) on a small tree, press Find files, then Rename, and check the files on disk. Takes
# a screenshot of the window and checks that it is drawn.
# Usage: end_to_end.sh QUELVAR_EXE WORK_DIR   (with DISPLAY and WINEPREFIX set: wine-session.sh)
set -euo pipefail
# shellcheck source=window_checks.sh
. "$(dirname "$0")/window_checks.sh"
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
window=$(find_window)
[ -n "$window" ] || { echo "no Quelvar window" >&2; exit 1; }

until_shown "the first paint" drawn
xdotool windowfocus --sync "$window"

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
