#!/usr/bin/env bash
# Installs what building and testing Tavorin needs, and nothing twice.
set -euo pipefail

packages=(
  cmake ninja-build g++ googletest libgtest-dev      # native core and tests
  g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64     # the Windows program
  wine64 xvfb xdotool x11-utils imagemagick          # running it, as a user would
  libx11-dev libxtst-dev x11-apps faketime           # end-to-end harness and benchmark peer
  clang libclang-rt-dev nsis                         # fuzzing, and the installer
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
