#!/usr/bin/env bash
# Builds the .deb with CPack, unpacks it into a temporary root (dpkg -x) and checks what it
# installs, what it depends on and its desktop entry.
# Usage: check_deb.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log") || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb)
dpkg-deb --field "$deb" Package Version Architecture Depends >"$work/control"
dpkg -x "$deb" "$work/root"
fail() { echo "check_deb: $*" >&2; cat "$work/control" >&2; exit 1; }

test -x "$work/root/usr/bin/quelvar" || fail "no /usr/bin/quelvar"
test -f "$work/root/usr/share/applications/quelvar.desktop" || fail "no desktop entry"
test -f "$work/root/usr/share/icons/hicolor/scalable/apps/quelvar.svg" || fail "no icon"
desktop-file-validate "$work/root/usr/share/applications/quelvar.desktop" || fail "invalid desktop entry"
grep -q '^Package: quelvar$' "$work/control" || fail "wrong package name"
for dependency in libqt6widgets6 libicu72 libc6 qt6-qpa-plugins fonts-liberation; do
  grep -q "^Depends:.*$dependency" "$work/control" || fail "does not depend on $dependency"
done
# Nothing but the program itself: no bench driver, no tests, no headers.
extra=$(cd "$work/root" && find . -type f | grep -v -e '^./usr/bin/quelvar$' \
  -e '^./usr/share/applications/quelvar.desktop$' -e '^./usr/share/icons/hicolor/scalable/apps/quelvar.svg$' || true)
[ -z "$extra" ] || fail "unexpected files: $extra"
echo "check_deb: $(basename "$deb") installs quelvar, its desktop entry and icon"
