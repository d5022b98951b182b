# What the Windows program's scripted runs under wine wait for and look at, sourced by
# end_to_end.sh and installer_test.sh. They set `work` (a folder for the screenshots) and, once
# the window is up, `window` (its X id).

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
# The id of the visible Quelvar window, once there is one (up to a minute), or nothing. A search
# fails when a window goes while it looks (a program's first windows come and go as it starts):
# it is then made again.
find_window() {
  local id
  for _ in $(seq 600); do
    id=$(xdotool search --onlyvisible --name '^Quelvar$' 2>/dev/null | head -n 1) || true
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
}
key() { xdotool key --delay 60 "$@"; }
