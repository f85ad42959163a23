#!/usr/bin/env bash
# The Debian package, installed and started: CPack makes it from the build, it
# is unpacked into a throwaway root with dpkg-deb -x (a real dpkg -i would change
# the machine every other test runs on), its contents and declared dependencies
# are checked, and the unpacked program starts on a private Xvfb.
#   deb_test.sh <build folder>
set -euo pipefail
build=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tavorin-deb.XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "deb_test: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$scratch"/out/tavorin_*.deb)

depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libqt6widgets6' <<<"$depends" || fail "Depends lacks Qt Widgets: $depends"
# Every dependency is satisfiable from this system's package sources.
apt-get install --simulate --no-install-recommends "$deb" >"$scratch/apt.log" 2>&1 ||
  { cat "$scratch/apt.log" >&2; fail "apt cannot satisfy the package's dependencies"; }

root=$scratch/root
dpkg-deb -x "$deb" "$root"
for file in usr/bin/tavorin usr/share/applications/tavorin.desktop; do
  [ -f "$root/$file" ] || fail "missing /$file"
done
for size in 16 32 48 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/tavorin.png
  [ -f "$icon" ] || fail "missing the ${size}x${size} icon"
  read -r width height < <(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24]))' "$icon")
  [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "the ${size}x${size} icon is ${width}x${height}"
done
grep -qx 'Exec=tavorin' "$root/usr/share/applications/tavorin.desktop" || fail "launcher Exec"
grep -qx 'Icon=tavorin' "$root/usr/share/applications/tavorin.desktop" || fail "launcher Icon"

# Started from the unpacked root, the clock shows its window.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -br 3>"$scratch/display" \
  >"$scratch/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
display=:$(head -n1 "$scratch/display")
DISPLAY=$display HOME=$scratch XDG_CONFIG_HOME=$scratch/config \
  "$root/usr/bin/tavorin" >"$scratch/clock.log" 2>&1 &
clock=$!
pids+=("$clock")
# The window is mapped before start-up has stored the settings: wait for both.
settings=$scratch/config/tavorin/tavorin.conf
for _ in $(seq 300); do
  kill -0 "$clock" 2>/dev/null || { cat "$scratch/clock.log" >&2; fail "the clock ended"; }
  if [ -s "$settings" ] && DISPLAY=$display xwininfo -name Form1 >/dev/null 2>&1; then
    echo "deb_test: $(basename "$deb") unpacked and started"
    exit 0
  fi
  sleep 0.1
done
cat "$scratch/clock.log" >&2
DISPLAY=$display xwininfo -name Form1 >/dev/null 2>&1 || fail "the unpacked clock showed no window"
fail "the clock stored no settings"
