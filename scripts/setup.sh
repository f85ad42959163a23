#!/usr/bin/env bash
# The one set-up step: installs, with apt-get, the packages one purpose needs, and nothing
# twice. run.sh and test.sh call it; safe to run again.
#
#   bash scripts/setup.sh run        build and start the Linux clock (the run preset)
#   bash scripts/setup.sh package    the same, and make the Linux clock's .deb from it
#   bash scripts/setup.sh windows    build and start the Windows program under Wine, and
#                                    make its ZIP and installer
#   bash scripts/setup.sh test       everything the suite, CI, bench/ and scripts/ call
#   bash scripts/setup.sh test-linux the same less the Windows half (no MinGW, Wine, NSIS):
#                                    what TAVORIN_PLATFORM=linux scripts/test.sh needs
set -euo pipefail

# Building and starting the Linux clock: compiler, CMake, Ninja; Qt 6 Widgets (its CMake files
# want the GL headers) and its X11 platform plugin; Xlib; fc-cache (fontconfig); the native
# Wayland clock's client library and protocol generator (libwayland-dev, libwayland-bin, both
# found with pkg-config), xdg-shell's protocol file (wayland-protocols) and Qt's Wayland plugin
# for its help window (qt6-wayland)
run_packages=(
  cmake g++ ninja-build
  fontconfig libgl-dev libx11-dev qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins
  libwayland-dev libwayland-bin wayland-protocols qt6-wayland pkg-config
)

# Its .deb (`--target package` in the run preset): CPack names the dependencies with
# dpkg-shlibdeps (dpkg-dev), after its own `file` check
package_packages=(dpkg-dev file)

# The Windows program, cross-built and run under Wine: compilers (-posix), objdump, objcopy,
# windres; wine, wineboot and wineserver come with `wine`, not `wine64`; its packages
# (`--target package`): the installer's compiler, makensis
windows_packages=(
  cmake ninja-build
  binutils-mingw-w64-x86-64 g++-mingw-w64-x86-64
  wine wine64
  nsis
)

# The whole suite, on top of both
test_packages=(
  # The native tests
  googletest libgtest-dev
  # A display of their own
  xvfb
  # Driving and looking at the programs: xdotool; xwininfo, xprop (x11-utils); xsetroot,
  # xrandr (x11-xserver-utils); import (imagemagick); a window manager (openbox)
  imagemagick openbox x11-utils x11-xserver-utils xdotool
  # End-to-end harness and benchmark: XTest, XDamage, X shapes, a faked clock, xclock as a peer
  faketime libxdamage-dev libxext-dev libxtst-dev x11-apps
  # Reading the Linux clock as a screen reader does: a private D-Bus session, at-spi2-core's
  # bus launcher and registry, and the client library (libatspi, found with pkg-config)
  at-spi2-core dbus-daemon libatspi2.0-dev pkg-config
  # A real screen reader on the Linux clock: Orca, speaking through speech-dispatcher and
  # espeak-ng (to a null sound device), and a GTK dialog (zenity) as the window the user
  # works in
  orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng zenity
  # The Linux clock's window-manager table and two compositors that draw shadows
  fluxbox icewm metacity picom xcompmgr xfwm4
  # The same table on KDE Plasma's and GNOME's own (the desktops label): KWin on X11 and its
  # Wayland session, KWin's own window decoration (it falls back without), Mutter and GNOME
  # Shell (both sessions), and XWayland, through which the clock runs in Wayland sessions
  kwin-x11 kwin-wayland kwin-style-breeze mutter gnome-shell xwayland
  # The native Wayland clock's rows: sway headless and its screenshots (grim)
  sway grim
  # Checking the autostart entry as GNOME and Xfce read and launch it: GLib's own reader
  # (Gio.DesktopAppInfo from Debian's python3) and `gio launch`
  gir1.2-glib-2.0 libglib2.0-bin python3-gi
  # Its package's tests: lintian; mmdebstrap for the throwaway root it is installed in with
  # apt (and mount, which it recommends and the test uses); python3 for the check that
  # nothing the clock started outlives it
  lintian mmdebstrap mount python3
  # Fuzzing (clang++ and libFuzzer) and the style checks
  clang clang-format clang-tidy libclang-rt-dev
  # The package test's AppStream check (appstreamcli); the icon test's PNG reader (zlib)
  appstream zlib1g-dev
)

case ${1:-} in
  run) packages=("${run_packages[@]}") ;;
  package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
  windows) packages=("${windows_packages[@]}") ;;
  test)
    packages=("${run_packages[@]}" "${package_packages[@]}" "${windows_packages[@]}"
      "${test_packages[@]}")
    ;;
  test-linux) packages=("${run_packages[@]}" "${package_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: setup.sh run | package | windows | test | test-linux" >&2
    exit 64
    ;;
esac

missing=()
for package in $(printf '%s\n' "${packages[@]}" | sort -u); do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      # Without root or sudo nothing can be installed here: say what to run as root.
      echo "setup.sh: these packages are missing, and installing them needs root (there is no sudo):" >&2
      echo "  ${missing[*]}" >&2
      echo "Run as root (for example after su -), then run this command again:" >&2
      echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
      exit 1
    fi
    sudo="sudo"
  fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  # A fresh install can leave the system font cache unbuilt; the first programs to use fonts
  # (the Linux clock, openbox) would then build it themselves, slowly and racing each other.
  if command -v fc-cache >/dev/null; then $sudo fc-cache -s; fi
fi
