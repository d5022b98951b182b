#!/usr/bin/env bash
# Makes the Windows zip with cpack and checks what a Windows user unpacks: one quelvar.exe that
# needs no DLL beside it and carries its manifest and icon, the README with the licences, their
# texts, and what the LGPL needs to relink the program with another Qt.
# With Qt's toolchain file it also relinks the program from the zip's relink folder.
# Usage: check_zip.sh BUILD_DIR VERSION [QT_TOOLCHAIN_FILE]
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
qt_toolchain=${3:-}
top=Quelvar-$version-win64
zip=$build/package/$top.zip
rm -f "$zip"
(cd "$build" && cpack -G ZIP -B "$build/package" >/dev/null)
[ -f "$zip" ] || { echo "cpack made no $zip" >&2; exit 1; }

fail() {
  echo "$zip: $*" >&2
  exit 1
}
listing=$(unzip -Z1 "$zip")
for entry in quelvar.exe README.txt LICENSES/LGPL-3.0.txt LICENSES/GPL-3.0.txt \
  relink/CMakeLists.txt relink/libquelvar_app.a relink/libquelvar_ui.a relink/libquelvar_core.a \
  relink/main.cpp.obj relink/quelvar.rc.res; do
  grep -qx "$top/$entry" <<<"$listing" || fail "no $entry"
done
if grep -i '\.dll$' <<<"$listing"; then fail "holds DLLs"; fi

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
unzip -q "$zip" -d "$unpacked"
exe=$unpacked/$top/quelvar.exe
file "$exe" | grep -q 'PE32+ executable (GUI) x86-64' || fail "quelvar.exe is no 64-bit GUI program"
# Only the system's own DLLs: no Qt, no MinGW runtime.
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p')
if grep -i -E 'qt6|libstdc|libgcc|winpthread' <<<"$imports"; then fail "imports non-system DLLs"; fi
resources=$(llvm-readobj --coff-resources "$exe")
grep -q 'Type: MANIFEST' <<<"$resources" || fail "no manifest"
grep -q 'Type: GROUP_ICON' <<<"$resources" || fail "no icon"
grep -q 'Replacing Qt (relinking)' "$unpacked/$top/README.txt" || fail "README lacks the relinking note"
grep -q $'\r$' "$unpacked/$top/README.txt" || fail "README.txt has no Windows line ends"
if [ -n "$qt_toolchain" ]; then
  relink=$unpacked/$top/relink
  cmake -S "$relink" -B "$unpacked/relinked" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$qt_toolchain" >/dev/null || fail "the relink project does not configure"
  cmake --build "$unpacked/relinked" >/dev/null || fail "the relink project does not link"
  file "$unpacked/relinked/quelvar.exe" | grep -q 'PE32+ executable (GUI) x86-64' ||
    fail "relinking made no GUI program"
  echo "relinked: $(du -k "$unpacked/relinked/quelvar.exe" | cut -f1) KiB"
fi
echo "$zip: $(du -k "$zip" | cut -f1) KiB; quelvar.exe $(du -k "$exe" | cut -f1) KiB; imports: $(tr '\n' ' ' <<<"$imports")"
