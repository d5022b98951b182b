#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy, the static analyzer's checks among them) over the C++ sources,
# twice: the Linux build's through the ci build's compile commands, and the Windows build's
# (the Windows backend, its tests, and core's shared sources with their Windows branches)
# through the mingw-wine build's. Any finding fails.
# Needs the ci preset built (scripts/test.sh does that: moc and uic make headers the window's
# sources include) and MinGW-w64 (scripts/install-deps.sh windows). The fuzz targets are not
# part of either build.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${TIDY_JOBS:-$(nproc)}

# tidy BUILD_DIR [clang-tidy options]: the files listed on standard input, a few per process.
tidy() {
  local build=$1
  shift
  xargs -0 -r -n 4 -P "$jobs" clang-tidy -p "$build" --quiet "$@" 2>/dev/null
}

[ -f build/ci/compile_commands.json ] || cmake --preset ci >/dev/null
cmake --build --preset ci >/dev/null
git ls-files -z '*.cpp' ':!:core/win32/*' ':!:tests/win32/*' ':!:*_windows.cpp' ':!:fuzz/*' |
  tidy build/ci
echo "tidy: Linux sources clean"

cross=x86_64-w64-mingw32-g++-posix
if ! command -v "$cross" >/dev/null; then
  echo "tidy: $cross is missing (scripts/install-deps.sh windows installs it)" >&2
  exit 1
fi
[ -f build/mingw-wine/compile_commands.json ] || cmake --preset mingw-wine >/dev/null
# clang's MinGW target finds the Windows headers but not the cross compiler's C++ library (it
# lives under a version directory named "12-posix", which clang does not take for a version);
# so the headers are the cross compiler's own list, less its private compiler headers, which
# clang replaces with its own.
windows_args=(--extra-arg=--target=x86_64-w64-mingw32 --extra-arg=-nostdinc++
  --extra-arg=-nostdlibinc)
while read -r dir; do
  dir=$(realpath "$dir")
  case $dir in
    */lib/gcc/*/include | */lib/gcc/*/include-fixed) ;;
    *) windows_args+=("--extra-arg=-isystem$dir") ;;
  esac
done < <("$cross" -E -v -x c++ /dev/null 2>&1 | sed -n '/<\.\.\.> search starts/,/End of/{/^ /p}')
python3 -c '
import json, os, sys
root = os.getcwd() + os.sep
for entry in json.load(open("build/mingw-wine/compile_commands.json")):
    path = os.path.join(entry["directory"], entry["file"])
    if path.startswith(root) and not path.startswith(root + "build" + os.sep):
        sys.stdout.write(os.path.relpath(path) + "\0")
' | tidy build/mingw-wine "${windows_args[@]}"
echo "tidy: Windows sources clean"
