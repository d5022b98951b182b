#!/usr/bin/env bash
# Fails when a shipped language lacks a text of the window or has one unfinished: lupdate reads the
# sources into copies of translations/*.ts (the files themselves are left as they are), and every
# text of every copy must have a finished translation. `cmake --build build/ci --target
# update_translations` brings the files themselves up to date for translators.
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=/usr/lib/qt6/bin/lupdate
[ -x "$lupdate" ] || lupdate=$(command -v lupdate)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp translations/*.ts "$work/"
"$lupdate" -silent -no-obsolete -locations none -I . ui app -ts "$work"/*.ts
status=0
for ts in "$work"/*.ts; do
  name=$(basename "$ts")
  if ! cmp -s "$ts" "translations/$name"; then
    echo "check-translations: translations/$name is not up to date with the sources;" \
         "run: cmake --build build/ci --target update_translations" >&2
    diff -u "translations/$name" "$ts" | head -40 >&2 || true
    status=1
  fi
  unfinished=$(grep -c 'type="unfinished"' "$ts" || true)
  if [ "$unfinished" -ne 0 ]; then
    echo "check-translations: $name has $unfinished unfinished or missing translations" >&2
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "translations: every text of every language is translated"
exit "$status"
