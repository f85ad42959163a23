#!/usr/bin/env bash
# The one set-up step: installs every package that building, testing and running Tavorin
# calls (scripts/, .ci/, tests/, bench/), and nothing twice. test.sh and run.sh call it.
set -euo pipefail

packages=(
  # The native build: the core, its tests and the picture generator
  cmake g++ googletest libgtest-dev ninja-build
  # The Windows program, cross-built: compilers (-posix), objdump, objcopy, windres
  binutils-mingw-w64-x86-64 g++-mingw-w64-x86-64
  # Running it as a user would: wine, wineboot and wineserver come with `wine`, not `wine64`
  wine wine64 xvfb
  # Driving and looking at it: xdotool; xwininfo, xprop (x11-utils); xsetroot, xrandr
  # (x11-xserver-utils); import (imagemagick); a window manager (openbox); fc-cache (fontconfig)
  fontconfig imagemagick openbox x11-utils x11-xserver-utils xdotool
  # (test) The Linux clock's window-manager table and the compositors that draw shadows
  fluxbox icewm metacity picom xfwm4
  # End-to-end harness and benchmark: XTest, XDamage, a faked clock, xclock as a peer
  faketime libx11-dev libxdamage-dev libxtst-dev x11-apps
  # Reading the Linux clock as a screen reader does: a private D-Bus session, at-spi2-core's
  # bus launcher and registry, and the client library (libatspi, found with pkg-config)
  at-spi2-core dbus-daemon libatspi2.0-dev pkg-config
  # Checking the autostart entry as GNOME and Xfce read and launch it: GLib's own reader
  # (Gio.DesktopAppInfo from Debian's python3) and `gio launch`
  gir1.2-glib-2.0 libglib2.0-bin python3-gi
  # The Linux clock: Qt 6 Widgets (its CMake files want the GL headers), X shapes;
  # its .deb names its dependencies with dpkg-shlibdeps (dpkg-dev), after CPack's `file` check
  dpkg-dev file libgl-dev libxext-dev qt6-base-dev qt6-base-dev-tools
  # Its package's tests: lintian; mmdebstrap for the throwaway root it is installed in with
  # apt (and mount, which it recommends and the test uses); python3 for the check that
  # nothing the clock started outlives it
  lintian mmdebstrap mount python3
  # Fuzzing (clang++ and libFuzzer) and the style checks
  clang clang-format clang-tidy libclang-rt-dev
  # The installer (makensis)
  nsis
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
  # A fresh install can leave the system font cache unbuilt; the first programs to use fonts
  # (the Linux clock, openbox) would then build it themselves, slowly and racing each other.
  $sudo fc-cache -s
fi
