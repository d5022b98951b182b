#!/usr/bin/env bash
# Installs what a job needs from Debian's packages, and nothing more.
# Usage: scripts/install-deps.sh [build|test|windows|bench]
#   build    building and running the window and quelvar-cli (scripts/run.sh)
#   test     build, plus the test suites and their real faults, file systems and X server, the
#            package check, formatting, clang-tidy, fuzzing and the clang builds (scripts/test.sh)
#   windows  test, plus the Windows backend and program, cross-built and run under wine
#            (scripts/test.sh mingw-*)
#   bench    build, plus the tools the benchmarks race against (bench/run.sh)
# Runs as root, or through sudo for a user who has it. Safe to run again: apt skips what is there.
set -euo pipefail

# Qt Linguist's tools compile the window's translations; qt6-translations-l10n holds Qt's own.
build=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-wayland qt6-tools-dev qt6-l10n-tools
  qt6-translations-l10n libicu-dev fonts-liberation)
test=(
  googletest libgtest-dev strace libcap2-bin util-linux e2fsprogs
  # removable disks and shares through FUSE
  dosfstools fusefat fuse3 exfat-fuse exfatprogs ntfs-3g sshfs openssh-server openssh-client
  # a real X server (with xdotool's hand on its pointer) and a headless Wayland compositor; a font
  # with Chinese and Japanese letters, so those translations are measured in real glyphs
  xvfb xauth openbox xdotool x11-utils weston fonts-wqy-microhei
  # formatting, static checks, fuzzing, the clang builds (their sanitizers' runtimes, and
  # llvm-symbolizer, without which those runtimes print stacks of bare addresses)
  clang clang-format clang-tidy libclang-rt-14-dev llvm
  # the package check; the shells whose loaders read quelvar-cli's completions
  dpkg-dev desktop-file-utils file binutils appstream man-db lintian bash-completion zsh fish
  # the file managers whose entries the package installs, driven for real through the
  # accessibility bus; nautilus-python for GNOME Files' extension; screenshots
  thunar nemo dolphin python3-nautilus python3-gi gir1.2-atspi-2.0 at-spi2-core dbus-daemon
  imagemagick
)
# The Windows backend and program under wine; xdotool and ImageMagick (in the test set) drive the
# real window and check its screenshot, unzip reads the zip back, llvm-readobj (llvm, in the test
# set) reads the program's resources, makensis makes the per-user installer and python3-yaml reads
# the winget manifests back; locales holds the German locale the installer test makes for wine.
windows=(g++-mingw-w64-x86-64-posix wine wine64 unzip nsis python3-yaml locales)
bench=(fd-find bfs rename findutils time libfuse3-dev)

case ${1:-test} in
  build) packages=("${build[@]}") ;;
  test) packages=("${build[@]}" "${test[@]}") ;;
  windows) packages=("${build[@]}" "${test[@]}" "${windows[@]}") ;;
  bench) packages=("${build[@]}" "${bench[@]}" dosfstools fusefat fuse3 exfat-fuse exfatprogs ntfs-3g
                   sshfs openssh-server openssh-client) ;;
  *) echo "usage: scripts/install-deps.sh [build|test|windows|bench]" >&2; exit 2 ;;
esac

as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi

export DEBIAN_FRONTEND=noninteractive
missing=$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null |
  awk '$NF != "installed" {print $1}' || true)
if [ -z "$missing" ] && [ "$(dpkg-query -W "${packages[@]}" 2>/dev/null | wc -l)" -eq "${#packages[@]}" ]; then
  exit 0
fi
# Another package manager at work (an unattended upgrade, a second install) holds the lock: apt
# waits for it, up to ten minutes, and says so, instead of failing at once.
wait_lock=(-o DPkg::Lock::Timeout=600)
if lslocks -n -o PATH 2>/dev/null | grep -qE '^/var/lib/(dpkg/lock|apt/lists/lock)'; then
  echo "install-deps: another package manager is at work; waiting for it (up to 10 minutes)" >&2
fi
"${as_root[@]}" apt-get "${wait_lock[@]}" update -qq
"${as_root[@]}" apt-get "${wait_lock[@]}" install -y -qq --no-install-recommends "${packages[@]}" \
  >/dev/null
