#!/usr/bin/env bash
# The per-user installer under wine, in a fresh prefix, as a user meets it: an older build
# installed in German, then this build installed over it in English, the folder menu's commands
# run as Explorer runs them, and the uninstaller. NSIS's /S exits 0 even when it fails, so every
# check is on what is on disk and in the registry, never on an exit code.
# Usage: installer_test.sh BUILD_DIR VERSION SHELL_OPEN_EXE MAKE_INSTALLER_CMAKE WORK_DIR
#        (with DISPLAY and a fresh WINEPREFIX set: wine-session.sh)
set -euo pipefail
# shellcheck source=window_checks.sh
. "$(dirname "$0")/window_checks.sh"
build=$(cd "$1" && pwd)
version=$2
shell_open=$3
make_installer=$4
work=$5
setup=$build/package/Quelvar-$version-win64-setup.exe
winget=$build/package/winget
installer_dir=$build/packaging/windows-installer
rm -rf "$work"
mkdir -p "$work"
unset LC_ALL LC_MESSAGES LANGUAGE
export LANG=C.UTF-8

fail() {
  echo "installer: $*" >&2
  exit 1
}
[ -f "$setup" ] || fail "no $setup"
win_path() { echo "Z:$(echo "$1" | tr / '\\')"; }
# A folder of the user's, as wine's Windows programs name it, and as a Linux path.
user_folder() { wine cmd /c "echo %$1%" </dev/null 2>/dev/null | tr -d '\r'; }
local_appdata=$(user_folder LOCALAPPDATA)
appdata=$(user_folder APPDATA)
[ -n "$local_appdata" ] && [ -n "$appdata" ] || fail "wine names no user folders"
instdir_win="$local_appdata\\Programs\\Quelvar"
instdir=$(winepath -u "$instdir_win")
shortcut=$(winepath -u "$appdata\\Microsoft\\Windows\\Start Menu\\Programs\\Quelvar.lnk")

uninstall_key='HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quelvar'
menu_keys=('HKEY_CURRENT_USER\Software\Classes\Directory\shell\Quelvar'
  'HKEY_CURRENT_USER\Software\Classes\Directory\Background\shell\Quelvar')

# A key and everything below it as reg export writes it, in UTF-8 (wine's reg query prints
# through the console's code page, which loses "…" and every letter outside it).
reg_text() {
  local file=$work/export.reg
  rm -f "$file"
  wine reg export "$1" "$(win_path "$file")" /y </dev/null >/dev/null 2>&1 || return 0
  iconv -f UTF-16 -t UTF-8 "$file" | tr -d '\r'
}
# The values of KEY itself, one a line.
reg_values() {
  reg_text "$1" | awk -v key="[$1]" '$0 == key { inside = 1; next } /^\[/ { inside = 0 }
    inside && NF'
}
reg_quote() { sed 's/\\/\\\\/g; s/"/\\"/g' <<<"$1"; }
# expect_value KEY NAME VALUE: NAME (@ for the key's default) holds the string VALUE.
expect_value() {
  local line
  if [ "$2" = @ ]; then line="@=\"$(reg_quote "$3")\""; else line="\"$2\"=\"$(reg_quote "$3")\""; fi
  reg_values "$1" | grep -qxF "$line" ||
    fail "$1: no $line; it holds:"$'\n'"$(reg_values "$1")"
}
key_exists() { wine reg query "$1" </dev/null >/dev/null 2>&1; }

# The program's folder and the Start menu shortcut, file by file.
snapshot_files() {
  { (cd "$instdir" && find . | LC_ALL=C sort); ls "$shortcut"; } >"$work/$1-files.txt"
}
# The prefix's files and the user's and the machine's software keys, less the settings wine
# itself keeps there as it runs (HKLM\System is wine's record of its devices and services, and
# it lists the host's network interfaces under NetworkCards when it gets to it).
# Each is taken after a start of wine's Windows, as the uninstaller's last step needs one.
snapshot() {
  wineboot -r </dev/null >/dev/null 2>&1
  (cd "$WINEPREFIX/drive_c" && find . -mindepth 1 | LC_ALL=C sort) >"$work/$1-files.txt"
  { reg_text HKEY_CURRENT_USER; reg_text 'HKEY_LOCAL_MACHINE\Software'; } |
    awk '/^\[/ { skip = index($0, "[HKEY_CURRENT_USER\\Software\\Wine\\Temporary System Parameters") == 1 ||
                       index($0, "\\CurrentVersion\\NetworkCards\\") > 0 }
         !skip' >"$work/$1-registry.txt"
}

expect_menu() {
  local caption=$1 key
  for key in "${menu_keys[@]}"; do
    expect_value "$key" @ "$caption"
    expect_value "$key" Icon "$instdir_win\\quelvar.exe"
    expect_value "$key\\command" @ "\"$instdir_win\\quelvar.exe\" -- \"%V\""
  done
}

# The older build: this one's files under another version, with one file this build no longer
# has, so that the upgrade shows it leaves nothing of the old build behind.
old_stage=$work/old-stage
cp -a "$installer_dir/stage" "$old_stage"
echo "a file only the older build had" >"$old_stage/relink/only-in-0.0.1.txt"
old_setup=$work/Quelvar-0.0.1-win64-setup.exe
cmake -DSETTINGS="$installer_dir/installer-settings.cmake" -DSTAGE="$old_stage" -DVERSION=0.0.1 \
  -DOUTFILE="$old_setup" -P "$make_installer" >"$work/old-build.txt" 2>&1 ||
  fail "could not make the older build's installer: $(cat "$work/old-build.txt")"
[ -f "$old_setup" ] || fail "could not make the older build's installer"

snapshot before

echo "1. the older build, installed with a German display language"
# Wine takes the display language from the C library's locale, so the test brings its own.
mkdir -p "$work/locales"
localedef -i de_DE -f UTF-8 "$work/locales/de_DE.UTF-8" 2>/dev/null ||
  [ -d "$work/locales/de_DE.UTF-8" ] || fail "localedef made no de_DE.UTF-8"
LOCPATH=$work/locales LANG=de_DE.UTF-8 wine "$old_setup" /S </dev/null >/dev/null 2>&1 || true
expect_value "$uninstall_key" DisplayVersion 0.0.1
[ -f "$instdir/relink/only-in-0.0.1.txt" ] || fail "the older build's own file is not installed"
expect_menu "Endungen mit Quelvar ändern…"
echo "a note of the user's" >"$instdir/mine.txt"

echo "2. this build over it, with an English display language"
WINEDEBUG=-all,trace+shell wine "$setup" /S </dev/null >/dev/null 2>"$work/install-trace.txt" || true
expect_value "$uninstall_key" DisplayVersion "$version"
# Every staged file, byte for byte, and the uninstaller; nothing of the older build.
(cd "$installer_dir/stage" && find . -type f) | while read -r file; do
  cmp -s "$installer_dir/stage/$file" "$instdir/$file" || fail "$file is not installed as built"
done
[ -f "$instdir/Uninstall.exe" ] || fail "no Uninstall.exe"
[ ! -e "$instdir/relink/only-in-0.0.1.txt" ] || fail "the older build's file outlived the upgrade"
# The older build's uninstaller, which the upgrade ran, leaves a file of the user's alone.
[ "$(cat "$instdir/mine.txt" 2>/dev/null)" = "a note of the user's" ] ||
  fail "the upgrade removed the user's file"
rm "$instdir/mine.txt"
[ -f "$shortcut" ] || fail "no Start menu shortcut at $shortcut"
strings -el "$shortcut" | grep -qiF "Programs\\Quelvar\\quelvar.exe" ||
  fail "the shortcut does not start quelvar.exe"
expect_menu "Change Extensions with Quelvar…"
expect_value "$uninstall_key" DisplayName Quelvar
expect_value "$uninstall_key" Publisher "Quelvar developers"
expect_value "$uninstall_key" DisplayIcon "$instdir_win\\quelvar.exe"
expect_value "$uninstall_key" InstallLocation "$instdir_win"
expect_value "$uninstall_key" UninstallString "\"$instdir_win\\Uninstall.exe\""
expect_value "$uninstall_key" QuietUninstallString "\"$instdir_win\\Uninstall.exe\" /S"
size=$(reg_values "$uninstall_key" | sed -n 's/^"EstimatedSize"=dword://p')
installed_kib=$(du -sk "$instdir" | cut -f1)
[ -n "$size" ] && [ $((16#$size)) -ge $((installed_kib / 2)) ] &&
  [ $((16#$size)) -le $((installed_kib * 2)) ] ||
  fail "EstimatedSize ${size:-missing} (KiB, hex) is far from the installed $installed_kib KiB"
# One entry in Settings > Apps, under the name winget knows it by.
entries=$(reg_text 'HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Uninstall' |
  grep -c '^"DisplayName"="Quelvar"$' || true)
[ "$entries" = 1 ] || fail "$entries uninstall entries for Quelvar"
product_code=$(python3 -c 'import sys, yaml; print(yaml.safe_load(open(sys.argv[1]))["ProductCode"])' \
  "$winget/Quelvar.Quelvar.installer.yaml")
[ "$uninstall_key" = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product_code" ] ||
  fail "winget's ProductCode $product_code is not the uninstall entry's name"
grep -q 'SHChangeNotify (0x08000000' "$work/install-trace.txt" ||
  fail "the installer did not tell the shell of the new entries"
# The version resources: the installer's and the program's.
for exe in "$setup" "$instdir/quelvar.exe"; do
  strings -el "$exe" | grep -A1 -x ProductVersion | grep -qx "$version" ||
    fail "$exe carries no ProductVersion $version"
  strings -el "$exe" | grep -A1 -x ProductName | grep -qx Quelvar || fail "$exe names no product"
done

echo "3. the folder menu's commands, as Explorer runs them"
n=0
for menu_key in "${menu_keys[@]}"; do
  n=$((n + 1))
  folder="$work/Mix & Match é $n"
  mkdir -p "$folder/sub"
  echo one >"$folder/a.mp3"
  echo two >"$folder/sub/b.mp3"
  echo notes >"$folder/notes.txt"
  wine "$shell_open" "${menu_key#HKEY_CURRENT_USER\\Software\\Classes\\}" "$(win_path "$folder")" \
    </dev/null >"$work/open-$n.txt" 2>&1 || fail "$menu_key: $(cat "$work/open-$n.txt")"
  window=$(find_window)
  [ -n "$window" ] || fail "$menu_key: no Quelvar window"
  until_shown "the window started from $menu_key" drawn
  # Started on a folder, the window lists its files at once.
  until_shown "the folder's files in the list" list_filled
  shot "$work/menu-$n.png"
  xdotool windowfocus --sync "$window"
  key alt+r  # Rename: the files of that very folder get the new extension
  renamed() { [ -f "$folder/a.wav" ] && [ -f "$folder/sub/b.wav" ]; }
  until_shown "the renamed files in $folder" renamed
  [ -f "$folder/notes.txt" ] || fail "notes.txt went missing"
  if [ "$n" = 1 ]; then
    # While the program runs, the uninstaller asks to close it first, and a silent one stops
    # there having changed nothing.
    snapshot_files running-before
    # _?= keeps it in place, so wine returns when it has run (an upgrade runs it so too).
    wine "$instdir_win\\Uninstall.exe" /S "_?=$instdir_win" </dev/null >/dev/null 2>&1 || true
    key_exists "$uninstall_key" || fail "the uninstaller removed its entry while the program ran"
    snapshot_files running-after
    diff -u "$work/running-before-files.txt" "$work/running-after-files.txt" >&2 ||
      fail "the uninstaller changed files while the program ran"
  fi
  key alt+F4
  closed() { ! xdotool search --onlyvisible --name '^Quelvar$' >/dev/null 2>&1; }
  until_shown "the window to close" closed
done

echo "4. the uninstaller, as Settings > Apps runs it quietly"
wine "$instdir_win\\Uninstall.exe" /S </dev/null >/dev/null 2>&1 || true
# It runs from a copy in the temporary folder and returns at once: wait for its work.
gone() { ! key_exists "$uninstall_key" && [ ! -e "$instdir/Uninstall.exe" ] &&
  [ ! -e "$instdir/quelvar.exe" ]; }
until_shown "the uninstaller's work" gone
[ ! -e "$instdir" ] || fail "the uninstaller left $instdir: $(ls -A "$instdir")"
# It ran from a copy in the temporary folder, which it leaves to be deleted at the next start
# of Windows, as installers do with a file in use: start wine's Windows again. NSIS names the
# copy's folder for deletion before the copy, so that folder stays, empty, as on Windows.
wineboot -r </dev/null >/dev/null 2>&1
copy_gone() { ! find "$WINEPREFIX/drive_c/users" -path '*/Temp/~nsu*.tmp/*' | grep -q .; }
until_shown "the uninstaller's copy to go" copy_gone
find "$WINEPREFIX/drive_c/users" -path '*/Temp/~nsu*.tmp' -type d -empty -delete
snapshot after
diff -u "$work/before-files.txt" "$work/after-files.txt" >&2 ||
  fail "the prefix's files differ from before the first install"
diff -u "$work/before-registry.txt" "$work/after-registry.txt" >&2 ||
  fail "the registry differs from before the first install"
echo "installed, upgraded, started from both folder entries and uninstalled cleanly; screenshots in $work"
