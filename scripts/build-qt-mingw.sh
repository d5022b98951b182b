#!/usr/bin/env bash
# Builds a minimal static Qt for 64-bit Windows (MinGW-w64) from Debian's own qt6-base source, the
# same version as the host's Qt tools, and installs it into a cache outside the clone. Prints the
# install prefix as its last line; when that prefix is current it builds nothing.
# Usage: scripts/build-qt-mingw.sh   (about 35 minutes on two cores the first time)
set -euo pipefail
project=$(cd "$(dirname "$0")/.." && pwd)
toolchain=$project/cmake/mingw-w64-x86_64.cmake

# The host's moc, uic and rcc generate code for the Windows build, so both must be one version.
version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
upstream=${version%%+*}

options=(
  -G Ninja
  -DCMAKE_BUILD_TYPE=Release
  # Qt's own toolchain chain-loads ours when the program is built; here ours is used directly.
  -DCMAKE_TOOLCHAIN_FILE="$toolchain"
  # moc, uic and rcc come from the host's Qt of the same version.
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  # One quelvar.exe with nothing beside it.
  -DBUILD_SHARED_LIBS=OFF
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  -DQT_BUILD_BENCHMARKS=OFF
  # Modules the program does not use.
  -DFEATURE_network=OFF
  -DFEATURE_sql=OFF
  -DFEATURE_printsupport=OFF
  -DFEATURE_xml=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_dbus=OFF
  # No OpenGL: FEATURE_opengl=OFF alone still leaves dynamic GL on for Windows.
  -DFEATURE_opengl=OFF
  -DINPUT_opengl=no
  # Debian's +dfsg tarball drops the wintab headers, so there are no tablet events.
  -DFEATURE_tabletevent=OFF
  # The MinGW sysroot has no zstd.
  -DFEATURE_zstd=OFF
  # With Direct2D off, Qt 6.4 fails to link QWindowsDirectWriteFontDatabase unless DirectWrite
  # is off too; GDI draws the text.
  -DFEATURE_direct2d=OFF
  -DFEATURE_directwrite=OFF
  # Fonts come from Windows: no FreeType, and so no offscreen platform plugin either.
  -DFEATURE_freetype=OFF
  -DFEATURE_fontconfig=OFF
  # Image formats and text formats the window never reads or writes: its icons are PNG, and
  # Windows loads the .exe's own icon from its resources.
  -DFEATURE_jpeg=OFF
  -DFEATURE_gif=OFF
  -DFEATURE_ico=OFF
  -DFEATURE_textmarkdownreader=OFF
  -DFEATURE_textmarkdownwriter=OFF
  -DFEATURE_textodfwriter=OFF
  -DFEATURE_pdf=OFF
  -DFEATURE_vulkan=OFF
  # Widgets the window never shows.
  -DFEATURE_graphicsview=OFF
  -DFEATURE_dockwidget=OFF
  -DFEATURE_mdiarea=OFF
  -DFEATURE_calendarwidget=OFF
  -DFEATURE_datetimeedit=OFF
  -DFEATURE_fontdialog=OFF
  -DFEATURE_colordialog=OFF
  -DFEATURE_wizard=OFF
  -DFEATURE_undoview=OFF
  -DFEATURE_columnview=OFF
  -DFEATURE_keysequenceedit=OFF
  -DFEATURE_splashscreen=OFF
  -DFEATURE_syntaxhighlighter=OFF
  -DFEATURE_textbrowser=OFF
  -DFEATURE_lcdnumber=OFF
  -DFEATURE_dial=OFF
  -DFEATURE_fontcombobox=OFF
)

# Bump when the build's steps change in a way the options above do not show.
recipe=1
# The cache is keyed on what makes the result: Qt's full Debian version, the options, the
# toolchain file, and the MinGW compiler and runtime it builds with; comments in this script
# are not part of it.
key=$( {
  echo "recipe $recipe"
  printf '%s\n' "${options[@]}" | sed "s|$project|PROJECT|g"  # the same in every clone
  cat "$toolchain"
  dpkg-query -W -f='${Package}=${Version}\n' qt6-base-dev g++-mingw-w64-x86-64-posix \
    gcc-mingw-w64-x86-64-posix-runtime mingw-w64-x86-64-dev binutils-mingw-w64-x86-64
} | sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/quelvar
prefix=$cache/qt-$upstream-mingw-static-$key
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi


as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi

# apt-get source needs deb-src entries; add them for the suites already configured.
if ! apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -q '^Sources$'; then
  src_list=/etc/apt/sources.list.d/quelvar-deb-src.sources
  for f in /etc/apt/sources.list.d/*.sources; do
    [ "$f" != "$src_list" ] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*deb/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f"
  done | "${as_root[@]}" tee "$src_list" >/dev/null
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
      "${as_root[@]}" tee /etc/apt/sources.list.d/quelvar-deb-src.list >/dev/null
  fi
  "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
fi

# A build that was cut short (a session or CI run ending) goes on where it stopped: the work
# directory is only started afresh when it holds no configured build.
work=$cache/work-$upstream-$key
rm -rf "$prefix"
if [ ! -f "$work/build/.configured" ]; then
  rm -rf "$work"
  mkdir -p "$work"
  (cd "$work" && apt-get source -qq "qt6-base=$version" >/dev/null)
fi
source_dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)

if [ ! -f "$work/build/.configured" ]; then
  cmake -S "$source_dir" -B "$work/build" "${options[@]}" -DCMAKE_INSTALL_PREFIX="$prefix" \
    >"$work/configure.log" 2>&1 ||
    { tail -n 60 "$work/configure.log" >&2; exit 1; }
  touch "$work/build/.configured"
fi
cmake --build "$work/build" >>"$work/build.log" 2>&1 || { tail -n 60 "$work/build.log" >&2; exit 1; }
cmake --install "$work/build" >"$work/install.log" 2>&1 ||
  { tail -n 30 "$work/install.log" >&2; exit 1; }
touch "$prefix/.complete"
rm -rf "$work"
# Builds for other keys (an older Qt, older options) are never used again: a cache of
# several gigabytes each would only grow.
for old in "$cache"/qt-*-mingw-static-* "$cache"/work-*; do
  [ -e "$old" ] && [ "$old" != "$prefix" ] && rm -rf "$old"
done
echo "$prefix"
