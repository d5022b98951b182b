#!/usr/bin/env bash
# Installs everything Quelvar needs to build, test and benchmark, from Debian's packages.
# Runs as root, or through sudo for a user who has it. Safe to run again: apt skips what is there.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config
  qt6-base-dev libicu-dev
  # tests
  googletest libgtest-dev strace libcap2-bin util-linux e2fsprogs
  dosfstools fusefat fuse3 exfat-fuse exfatprogs ntfs-3g sshfs openssh-server openssh-client
  xvfb xauth openbox fonts-liberation
  # tooling: formatting, static checks, fuzzing
  clang clang-format clang-tidy libclang-rt-14-dev
  # packaging (llvm-readobj reads the Windows program's resources)
  dpkg-dev desktop-file-utils file binutils appstream man-db lintian llvm
  # the Windows backend and program, cross-built and tested under wine (xdotool and ImageMagick
  # drive the real window and check its screenshot; unzip reads the zip back)
  g++-mingw-w64-x86-64-posix wine wine64 xdotool imagemagick unzip
  # benchmarks
  fd-find bfs rename findutils time
)

as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi

export DEBIAN_FRONTEND=noninteractive
missing=$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null |
  awk '$NF != "installed" {print $1}' || true)
if [ -z "$missing" ] && [ "$(dpkg-query -W "${packages[@]}" 2>/dev/null | wc -l)" -eq "${#packages[@]}" ]; then
  exit 0
fi
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${packages[@]}" >/dev/null
