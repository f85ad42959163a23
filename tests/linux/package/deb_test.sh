#!/usr/bin/env bash
# The Debian package: CPack makes it from the build, lintian finds no error or warning
# in it, appstreamcli no issue in its software-centre metadata, its contents and declared
# dependencies are checked, it answers --version without a display, and the clock is started
# from it on a private Xvfb, with no session bus, seen (its window and its stored
# settings), ended from its face (a real press on the right end cap), and nothing it
# started may outlive it.
#   deb_test.sh <build folder>
#       unpacked with dpkg-deb -x into a scratch folder (a real install would change
#       the machine every other test runs on) and started from there;
#   deb_test.sh <build folder> --clean-root
#       installed with `apt install ./tavorin_<version>_<arch>.deb` in a throwaway
#       Debian 12 root that mmdebstrap makes from this machine's apt sources, and
#       started there (needs root; the packages it downloads are kept in the build
#       folder for the next run); there AppStream lists it, and a first start leaves
#       no autostart entry behind.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
mode=${2:-unpacked}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tavorin-deb.XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf --one-file-system "$scratch"
}
trap cleanup EXIT
fail() { echo "deb_test: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$scratch"/out/tavorin_*.deb)

# --- What Debian's tools see ------------------------------------------------------------
lintian --fail-on error,warning --display-info "$deb" >"$scratch/lintian.log" 2>&1 ||
  { cat "$scratch/lintian.log" >&2; fail "lintian found errors or warnings"; }
grep -v '^running with root privileges' "$scratch/lintian.log" || true
maintainer=$(dpkg-deb -f "$deb" Maintainer)
[[ $maintainer =~ ^[^\<]+\ \<[^@\>]+@[^@\>]+\>$ ]] || fail "Maintainer without an address: $maintainer"
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -ge 3 ] || fail "no extended description"
depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libqt6widgets6' <<<"$depends" || fail "Depends lacks Qt Widgets: $depends"
# Every dependency is satisfiable from this system's package sources.
apt-get install --simulate --no-install-recommends "$deb" >"$scratch/apt.log" 2>&1 ||
  { cat "$scratch/apt.log" >&2; fail "apt cannot satisfy the package's dependencies"; }

unpacked=$scratch/unpacked
dpkg-deb -x "$deb" "$unpacked"
app_id=io.github.tavorin.tavorin
launcher=$unpacked/usr/share/applications/$app_id.desktop
for file in usr/bin/tavorin "usr/share/applications/$app_id.desktop" \
  "usr/share/metainfo/$app_id.metainfo.xml" usr/share/man/man1/tavorin.1.gz \
  usr/share/doc/tavorin/copyright usr/share/doc/tavorin/changelog.gz; do
  [ -f "$unpacked/$file" ] || fail "missing /$file"
done
for size in 16 32 48 64 128 256; do
  icon=$unpacked/usr/share/icons/hicolor/${size}x${size}/apps/tavorin.png
  [ -f "$icon" ] || fail "missing the ${size}x${size} icon"
  read -r width height < <(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24]))' "$icon")
  [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "the ${size}x${size} icon is ${width}x${height}"
done
grep -qx 'Exec=tavorin' "$launcher" || fail "launcher Exec"
grep -qx 'Icon=tavorin' "$launcher" || fail "launcher Icon"
grep -q '^License: Expat$' "$unpacked/usr/share/doc/tavorin/copyright" || fail "copyright: not MIT"
# What a software centre reads: the metainfo and the launcher it names, with not even a
# pedantic remark (offline: the screenshots' addresses are not fetched).
appstreamcli validate-tree --pedantic --no-net "$unpacked" >"$scratch/appstream.log" 2>&1 ||
  { cat "$scratch/appstream.log" >&2; fail "appstreamcli finds the metainfo invalid"; }
[ "$(tr -d '\n' <"$scratch/appstream.log")" = "✔ Validation was successful." ] ||
  { cat "$scratch/appstream.log" >&2; fail "appstreamcli remarks on the metainfo"; }
version=$(dpkg-deb -f "$deb" Version)
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY "$unpacked/usr/bin/tavorin" --version)" = "tavorin $version" ] ||
  fail "tavorin --version does not answer 'tavorin $version' without a display"
# The manual page names every file and environment variable the clock uses.
page=$(zcat "$unpacked/usr/share/man/man1/tavorin.1.gz")
for word in tavorin.conf autostart/tavorin.desktop XDG_RUNTIME_DIR XDG_CONFIG_HOME DISPLAY \
  DBUS_SESSION_BUS_ADDRESS; do
  grep -qF "$word" <<<"$page" || fail "the manual page does not mention $word"
done

# --- The clock, started from the package -------------------------------------------------
# shellcheck source=../../../scripts/virtual_display.sh
source "$here/../../../scripts/virtual_display.sh"
start_virtual_display 1024x768 -br
pids+=("$virtual_display_pid")
display=$DISPLAY

# Runs the clock (the command given) with no session bus, waits for its window and its
# settings file, presses its right end cap and expects it to end with status 0 and
# nothing it started left running.
run_clock_and_end_it() {  # SETTINGS-FILE COMMAND...
  local settings=$1 wrapper window geometry
  shift
  python3 "$here/no_process_outlives.py" "$@" >"$scratch/clock.log" 2>&1 &
  wrapper=$!
  pids+=("$wrapper")
  # The window is mapped before start-up has stored the settings: wait for both.
  for _ in $(seq 300); do
    kill -0 "$wrapper" 2>/dev/null || { cat "$scratch/clock.log" >&2; fail "the clock ended"; }
    window=$(DISPLAY=$display xdotool search --name '^Form1$' 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && [ -s "$settings" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { cat "$scratch/clock.log" >&2; fail "the clock showed no window"; }
  [ -s "$settings" ] || { cat "$scratch/clock.log" >&2; fail "the clock stored no settings"; }
  DISPLAY=$display xwininfo -id "$window" | grep -q 'Map State: IsViewable' ||
    fail "the clock's window is not shown"
  # The right end cap: at Xvfb's 96 dots per inch the face is 311 x 39 pixels from the
  # window's top left corner, and the cap its last 10 columns.
  geometry=$(DISPLAY=$display xdotool getwindowgeometry --shell "$window")
  local X Y
  eval "$(grep -E '^(X|Y)=[0-9]+$' <<<"$geometry")"
  DISPLAY=$display xdotool mousemove --sync $((X + 306)) $((Y + 19)) click 1
  for _ in $(seq 100); do kill -0 "$wrapper" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$wrapper" 2>/dev/null && fail "the clock did not end when its right end cap was pressed"
  local status=0
  wait "$wrapper" || status=$?
  cat "$scratch/clock.log"
  [ "$status" -eq 0 ] || fail "the clock ended with status $status, or left processes running"
}

if [ "$mode" = unpacked ]; then
  runtime=$scratch/runtime  # this user's runtime folder, with no session bus in it
  mkdir -m 700 "$runtime"
  run_clock_and_end_it "$scratch/config/tavorin/tavorin.conf" \
    env -u DBUS_SESSION_BUS_ADDRESS DISPLAY="$display" HOME="$scratch" \
    XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$runtime" "$unpacked/usr/bin/tavorin"
  echo "deb_test: $(basename "$deb") unpacked, started, seen and ended"
  exit 0
fi

[ "$mode" = --clean-root ] || fail "unknown mode $mode"
[ "$(id -u)" -eq 0 ] || fail "a throwaway root needs root"
# This machine's own apt sources, as they are (as .ci/run makes its root): no mirror is named.
sources=()
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [ -f "$file" ] && sources+=("$file")
done
cache=$build/tests/linux/package/apt-archives
mkdir -p "$cache"
root=$scratch/root
mkdir "$root"
began=$SECONDS
# The root as a user's Debian 12 has it: the package installed with apt, its
# recommendations too, beside dbus-x11 (the X11 session bus a desktop may bring, whose
# autolaunch would leave a bus behind) and a machine id.
mmdebstrap --quiet --variant=apt --dpkgopt=force-unsafe-io --format=directory \
  --skip=essential/unlink --setup-hook='mkdir -p "$1/var/cache/apt/archives"' \
  --setup-hook="sync-in $cache /var/cache/apt/archives" \
  --customize-hook="copy-in $deb /root" \
  --customize-hook="chroot \"\$1\" env DEBIAN_FRONTEND=noninteractive apt install -y -q \
    -o APT::Keep-Downloaded-Packages=true \
    ./root/$(basename "$deb") dbus-x11 appstream" \
  --customize-hook="sync-out /var/cache/apt/archives $cache" \
  bookworm "$root" "${sources[@]}" >"$scratch/mmdebstrap.log" 2>&1 ||
  { tail -n 40 "$scratch/mmdebstrap.log" >&2; fail "the throwaway root could not be made"; }
echo "deb_test: root made and the package installed with apt in $((SECONDS - began)) s"
chroot "$root" dpkg-query -W -f='${Status}\n' tavorin | grep -qx 'install ok installed' ||
  fail "apt did not install the package"
chroot "$root" dbus-uuidgen --ensure=/etc/machine-id  # mmdebstrap leaves it empty

# What a software centre finds: AppStream's own catalogue of the installed components.
chroot "$root" appstreamcli refresh-cache --force >/dev/null 2>&1 ||
  fail "appstreamcli could not read the installed metainfo"
chroot "$root" appstreamcli get "$app_id" >"$scratch/component.log" 2>&1 || true
grep -qx "Identifier: $app_id \[desktop-application\]" "$scratch/component.log" ||
  { cat "$scratch/component.log" >&2; fail "appstreamcli does not list $app_id"; }
[ "$(chroot "$root" env -i PATH=/usr/bin:/bin tavorin --version)" = "tavorin $version" ] ||
  fail "the installed tavorin does not answer --version"
echo "deb_test: appstreamcli lists $app_id; the installed tavorin answers --version"

# The clock as a new user's login would start it: a clean environment, no session bus;
# the display is this machine's Xvfb (its abstract socket reaches into the root).
mounted=()
for point in proc dev; do
  mount --bind "/$point" "$root/$point"
  mounted+=("$root/$point")
done
unmount() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" || true; done
}
trap 'cleanup_status=$?; unmount; cleanup; exit $cleanup_status' EXIT
run_clock_and_end_it "$root/root/.config/tavorin/tavorin.conf" \
  chroot "$root" env -i PATH=/usr/local/bin:/usr/bin:/bin HOME=/root LANG=C.UTF-8 \
  DISPLAY="$display" tavorin
# Start at logon stays off until the user turns it on: a first start writes no entry.
[ ! -e "$root/root/.config/autostart/tavorin.desktop" ] ||
  fail "a first start wrote the autostart entry ~/.config/autostart/tavorin.desktop"
echo "deb_test: $(basename "$deb") installed with apt in a clean root, started, seen and ended" \
  "($((SECONDS - began)) s)"
