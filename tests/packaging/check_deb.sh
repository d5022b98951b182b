#!/usr/bin/env bash
# Builds the two .debs with CPack, unpacks each into a temporary root (dpkg -x) and checks what it
# installs and depends on: quelvar (the window) with its desktop entry, icon, AppStream metainfo
# and man page; quelvar-cli with its man page, its shell completions and no Qt. lintian checks
# both where it is installed.
# Usage: check_deb.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check_deb: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log") || { cat "$work/cpack.log"; exit 1; }

# check_package NAME EXPECTED_FILES...: unpacks NAME's .deb and compares its files.
check_package() {
  local name=$1
  shift
  local deb
  deb=$(ls "$work"/out/"${name}"_*.deb) || fail "no .deb for $name"
  dpkg-deb --field "$deb" Package Version Architecture Depends Recommends Suggests \
    >"$work/$name.control"
  grep -q "^Package: $name\$" "$work/$name.control" || fail "$deb is not the package $name"
  dpkg -x "$deb" "$work/$name"
  local expected actual
  expected=$(printf '%s\n' "$@" | sort)
  actual=$(cd "$work/$name" && find . -type f | sed 's|^\./|/|' | sort)
  [ "$expected" = "$actual" ] || fail "$name installs:
$actual
instead of:
$expected"
  if command -v lintian >/dev/null; then
    # Errors fail; warnings and notes are shown.
    lintian --no-tag-display-limit "$deb" >"$work/$name.lintian" 2>&1 || true
    cat "$work/$name.lintian"
    ! grep -q '^E:' "$work/$name.lintian" || fail "lintian finds errors in $name"
  fi
}

# The file managers' entries, each in the folder its file manager reads.
file_manager_entries=(/usr/share/kio/servicemenus/quelvar.desktop
  /usr/share/Thunar/sendto/quelvar.desktop /usr/share/nemo/actions/quelvar-folder.nemo_action
  /usr/share/nemo/actions/quelvar-background.nemo_action
  /usr/share/nautilus-python/extensions/quelvar.py)
check_package quelvar /usr/bin/quelvar /usr/share/applications/quelvar.desktop \
  /usr/share/icons/hicolor/scalable/apps/quelvar.svg /usr/share/metainfo/io.github.quelvar.quelvar.metainfo.xml \
  /usr/share/man/man1/quelvar.1.gz /usr/share/doc/quelvar/copyright \
  /usr/share/doc/quelvar/changelog.gz "${file_manager_entries[@]}"
# Each shell's completion under the command's own name, where Debian's shell loads it.
check_package quelvar-cli /usr/bin/quelvar-cli /usr/share/man/man1/quelvar-cli.1.gz \
  /usr/share/doc/quelvar-cli/copyright /usr/share/doc/quelvar-cli/changelog.gz \
  /usr/share/bash-completion/completions/quelvar-cli /usr/share/zsh/vendor-completions/_quelvar-cli \
  /usr/share/fish/vendor_completions.d/quelvar-cli.fish

for dependency in libqt6widgets6 libicu72 libc6 qt6-qpa-plugins qt6-wayland qt6-translations-l10n \
  fonts-liberation; do
  grep -q "^Depends:.*$dependency" "$work/quelvar.control" || fail "quelvar does not depend on $dependency"
done
grep -q "^Recommends:.*fonts-noto-cjk | fonts-wqy-microhei" "$work/quelvar.control" ||
  fail "quelvar does not recommend a font for Chinese and Japanese"
grep -q "^Suggests:.*python3-nautilus" "$work/quelvar.control" ||
  fail "quelvar does not suggest python3-nautilus, which GNOME Files' entry needs"
# The translations are inside the program, not beside it.
! find "$work/quelvar" -name '*.qm' | grep -q . || fail "quelvar installs .qm files beside the program"
LANG=de_DE.UTF-8 LANGUAGE=de "$work/quelvar/usr/bin/quelvar" --help | grep -q "Ändert die Endung" ||
  fail "the program carries no German translation: $(LANGUAGE=de "$work/quelvar/usr/bin/quelvar" --help)"
grep -q "^Depends:.*libicu72" "$work/quelvar-cli.control" || fail "quelvar-cli does not depend on ICU"
! grep -qi 'qt6' "$work/quelvar-cli.control" || fail "quelvar-cli depends on Qt: $(cat "$work/quelvar-cli.control")"

# Both install together on this Debian: apt resolves every dependency (a dry run, nothing is
# installed).
apt-get install -s -qq "$work"/out/quelvar_*.deb "$work"/out/quelvar-cli_*.deb >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt cannot install the packages"; }
grep -q '^Inst quelvar ' "$work/apt.log" && grep -q '^Inst quelvar-cli ' "$work/apt.log" ||
  { cat "$work/apt.log"; fail "apt would not install both packages"; }

for entry in /usr/share/applications/quelvar.desktop /usr/share/kio/servicemenus/quelvar.desktop \
  /usr/share/Thunar/sendto/quelvar.desktop; do
  desktop-file-validate "$work/quelvar$entry" || fail "invalid desktop entry $entry"
done
# Launchers may pass a folder, but Quelvar never becomes the program that opens folders.
grep -q '^Exec=quelvar -- %f$' "$work/quelvar/usr/share/applications/quelvar.desktop" ||
  fail "the desktop entry takes no folder"
! grep -q '^MimeType=' "$work/quelvar/usr/share/applications/quelvar.desktop" ||
  fail "the desktop entry claims MIME types"
# Each entry names its item in every language the window speaks; Nemo's entries are key files.
for entry in "${file_manager_entries[@]}"; do
  for ts in "$(dirname "$0")"/../../translations/quelvar_*.ts; do
    language=$(basename "$ts" .ts)
    language=${language#quelvar_}
    grep -Eq "^Name\[$language\]=.+|^ +\"$language\": \".+\"," "$work/quelvar$entry" ||
      fail "$entry has no name in $language"
  done
done
/usr/bin/python3 - "$work/quelvar/usr/share/nemo/actions" <<'PY' || fail "a Nemo action does not read"
import sys, pathlib
from gi.repository import GLib
for action in pathlib.Path(sys.argv[1]).glob("*.nemo_action"):
    keys = GLib.KeyFile()
    keys.load_from_file(str(action), GLib.KeyFileFlags.NONE)
    for key in ("Name", "Exec", "Selection", "Extensions"):
        keys.get_string("Nemo Action", key)
PY
/usr/bin/python3 -m py_compile "$work/quelvar/usr/share/nautilus-python/extensions/quelvar.py" ||
  fail "GNOME Files' extension does not compile"
appstreamcli validate --no-net --pedantic "$work/quelvar/usr/share/metainfo/io.github.quelvar.quelvar.metainfo.xml" ||
  fail "invalid AppStream metainfo"
# What software centres read beyond that: the licence debian/copyright gives, this version's
# release on its changelog date, a content rating, the desktop entry's keywords in each of its
# languages, and no address that leads nowhere.
/usr/bin/python3 - "$work/quelvar" "$(dpkg-deb --field "$work"/out/quelvar_*.deb Version)" \
  "$(dirname "$0")/../../packaging/changelog" <<'PY' || fail "the AppStream metainfo is not complete"
import email.utils, re, sys, xml.etree.ElementTree as ET
root, version, changelog = sys.argv[1:]
metainfo = ET.parse(f"{root}/usr/share/metainfo/io.github.quelvar.quelvar.metainfo.xml").getroot()
lang = "{http://www.w3.org/XML/1998/namespace}lang"
copyright_licence = re.search(r"^Files: \*\n(?:.+\n)*?License: (.+)$",
                              open(f"{root}/usr/share/doc/quelvar/copyright").read(), re.M)[1]
# An unchosen licence is proprietary in SPDX's words.
wanted = {"unspecified": "LicenseRef-proprietary"}.get(copyright_licence, copyright_licence)
assert metainfo.findtext("project_license") == wanted, \
    f"project_license {metainfo.findtext('project_license')!r}, debian/copyright {copyright_licence!r}"
release = metainfo.find("releases/release")
assert release is not None and release.get("version") == version, f"no release {version} first"
entry = re.search(r"^ -- .+?  (.+)$", open(changelog).read(), re.M)[1]
date = email.utils.parsedate_to_datetime(entry).date().isoformat()
assert release.get("date") == date, f"release {version} dated {release.get('date')}, changelog {date}"
assert metainfo.find("content_rating").get("type") == "oars-1.1", "no OARS content rating"
desktop = {}
for match in re.finditer(r"^Keywords(?:\[(\w+)\])?=(.*);$",
                         open(f"{root}/usr/share/applications/quelvar.desktop").read(), re.M):
    desktop[(match[1] or "").replace("_", "-")] = match[2].split(";")
keywords = {}
for keyword in metainfo.iterfind("keywords/keyword"):
    keywords.setdefault(keyword.get(lang, ""), []).append(keyword.text)
assert keywords == desktop, f"keywords {keywords}, desktop entry {desktop}"
text = ET.tostring(metainfo, encoding="unicode")
placeholder = re.search(r"[\w.-]*(example\.(com|org|net)|\.invalid|localhost)[\w./-]*", text)
assert not placeholder, f"a placeholder address: {placeholder[0]}"
PY
# The man pages render, with their names and the options they document.
MANWIDTH=100 man -l "$work/quelvar-cli/usr/share/man/man1/quelvar-cli.1.gz" >"$work/cli.man" 2>&1
grep -q 'quelvar-cli - change the extension' "$work/cli.man" || fail "quelvar-cli(1) does not render"
for option in --ext --dry-run --from --null 'EXIT STATUS'; do
  grep -q -- "$option" "$work/cli.man" || fail "quelvar-cli(1) lacks $option"
done
MANWIDTH=100 man -l "$work/quelvar/usr/share/man/man1/quelvar.1.gz" >"$work/window.man" 2>&1
grep -q 'quelvar - change the extension' "$work/window.man" || fail "quelvar(1) does not render"
echo "check_deb: $(cd "$work/out" && ls *.deb | tr '\n' ' ')install what they should"
