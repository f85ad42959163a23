#!/usr/bin/env bash
# Measures tavorin.exe side by side with a floor clock, a naive clock and xclock, under Wine on
# Xvfb, and the Linux clock beside a minimal Qt 6 clock and xclock, and prints the tables with
# PASS/MISS for each target. Installs and builds what it needs, from a clean clone too.
#
#   bash bench/run.sh [seconds]      measured seconds per round (default 60)
#
# BENCH_ROUNDS (default 3): rounds in which all programs run at once, each on its own display and
#   in its own Wine prefix (so each has its own wineserver), for the same measured seconds.
# BENCH_LAUNCHES (default 15): start-ups timed per program, one program at a time, interleaved
#   (one launch of each program in turn), so that a change of the machine's load falls on all.
# BENCH_SETTLE (default 15): seconds between a program's launch and its measured window.
# BENCH_EXE: another build of tavorin.exe to measure in its place (to try a change before it lands).
# BENCH_LINUX: another build of the Linux clock to measure in its place.
# BENCH_BUILD (default build): the build folder; BENCH_BUILT=1 uses what it holds, installing and
#   building nothing (the CTest case's short run does).
# BENCH_OUT (default BUILD/bench): where the table (last-table.txt) and the raw results go.
# BENCH_WAYLAND_USER (default 43131): the user sway headless and the native Wayland clock run as
#   (sway refuses root); the Wayland rounds are left out where sway is not installed.
set -euo pipefail
trap 'echo "bench: failed at line $LINENO" >&2' ERR
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-60}
rounds=${BENCH_ROUNDS:-3}
launches=${BENCH_LAUNCHES:-15}
settle=${BENCH_SETTLE:-15}
began=$(date +%s)
build=$(realpath -m "${BENCH_BUILD:-build}")

# --- What it needs ---------------------------------------------------------------------------
if [ "${BENCH_BUILT:-0}" != 1 ]; then
  # Everything the suite uses, XDamage for the watcher and xclock among it.
  bash scripts/setup.sh test
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target tavorin_windows tavorin bench_run bench_report \
    bench_qt_floor_clock
fi

exe=${BENCH_EXE:-$build/windows/platform/win32/tavorin.exe}
linux_clock=${BENCH_LINUX:-$build/platform/linux/tavorin}
clocks=$build/windows/bench/clocks
tools=$build/bench
out=$(realpath -m "${BENCH_OUT:-$tools}")
probe=$build/windows/tests/e2e/probe/tavorin_probe.exe
for needed in "$exe" "$clocks/bench_floor_clock.exe" "$clocks/bench_naive_clock.exe" \
              "$probe" "$linux_clock" "$tools/bench_run" "$tools/bench_report" \
              "$tools/bench_qt_floor_clock"; do
  [ -f "$needed" ] || { echo "bench: $needed was not built" >&2; exit 1; }
done

# Wine's environment and the booted template prefix, kept between runs, as the tests have them
# (without Wine's USB and HID bus drivers, among others: see the script).
# shellcheck source=../tests/support/wine_prefix.sh
source "$root/tests/support/wine_prefix.sh"
template=$build/wine-template

# --- A display and a prefix of its own for each program ----------------------------------------
work=$(mktemp -d "${TMPDIR:-/tmp}/tavorin-bench.XXXXXX")
results=$work/results
names=(tavorin linux qtfloor floor naive xclock idle)
declare -A display xvfb_pid prefix server_pid

cleanup() {
  for name in "${names[@]}"; do
    if [ -n "${prefix[$name]:-}" ]; then
      WINEPREFIX="${prefix[$name]}" wineserver -k >/dev/null 2>&1 || true
    fi
    if [ -n "${server_pid[$name]:-}" ]; then wait "${server_pid[$name]}" 2>/dev/null || true; fi
    if [ -n "${xvfb_pid[$name]:-}" ]; then
      kill "${xvfb_pid[$name]}" 2>/dev/null || true
      wait "${xvfb_pid[$name]}" 2>/dev/null || true
    fi
  done
  if [ -n "${sway_pid:-}" ]; then
    kill "$sway_pid" 2>/dev/null || true
    wait "$sway_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=../scripts/virtual_display.sh
source "$root/scripts/virtual_display.sh"
for name in "${names[@]}"; do
  mkdir -p "$results/$name" "$work/log"
  start_virtual_display 1024x768 -br
  xvfb_pid[$name]=$virtual_display_pid
  display[$name]=$DISPLAY
  case $name in xclock | linux | qtfloor) continue ;; esac
  prefix[$name]=$work/prefix-$name
  tavorin_wine_copy "$template" "${prefix[$name]}"
  # Started here in the foreground mode, so that its process id is known and its CPU measurable.
  WINEPREFIX="${prefix[$name]}" wineserver -f -p >/dev/null 2>&1 &
  server_pid[$name]=$!
  # Wait for its socket (in the folder it works in), or the first client would start another.
  for _ in $(seq 100); do [ -S "/proc/${server_pid[$name]}/cwd/socket" ] && break; sleep 0.1; done
  DISPLAY=${display[$name]} WINEPREFIX=${prefix[$name]} wine cmd /c exit </dev/null >/dev/null 2>&1
done
# The Linux clock's settings folder, and its runtime folder apart, so that the files it writes
# under the first are all its settings and its start at logon.
mkdir -p "$work/linux/tavorin" "$work/linux-run" && chmod 700 "$work/linux" "$work/linux-run"
printf '[Settings]\nShowAbout=0\n' >"$work/linux/tavorin/tavorin.conf"

# The Linux clock natively on Wayland: sway headless as a user of its own (it refuses root), no
# XWayland, and the clock on its layer shell, with its own home and runtime folder.
wayland_user=${BENCH_WAYLAND_USER:-43131}
sway_pid=
if command -v sway >/dev/null; then
  mkdir -p "$work/wayland/home/.config/tavorin" "$work/wayland/run"
  printf '[Settings]\nShowAbout=0\n' >"$work/wayland/home/.config/tavorin/tavorin.conf"
  printf 'xwayland disable\noutput HEADLESS-1 resolution 1024x768\n' >"$work/wayland/sway.conf"
  chmod 700 "$work/wayland/run" "$work/wayland/home/.config" "$work/wayland/home/.config/tavorin"
  chmod 755 "$work" "$work/wayland"
  # A copy the user can run: the build may stand in a home folder others cannot enter (/root).
  install -m 755 "$linux_clock" "$work/wayland/tavorin"
  chown -R "$wayland_user:$wayland_user" "$work/wayland"
  as_wayland_user=(setpriv "--reuid=$wayland_user" "--regid=$wayland_user" --clear-groups env -i
    "HOME=$work/wayland/home" "XDG_RUNTIME_DIR=$work/wayland/run" PATH=/usr/bin:/bin)
  "${as_wayland_user[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$work/wayland/sway.conf" >"$work/log/sway.log" 2>&1 &
  sway_pid=$!
  for _ in $(seq 100); do
    socket=$(find "$work/wayland/run" -maxdepth 1 -name 'wayland-*' ! -name '*.lock' -printf '%f' -quit)
    [ -n "$socket" ] && break
    sleep 0.1
  done
  names+=(wayland)
  display[wayland]=
  mkdir -p "$results/wayland"
fi
DISPLAY=${display[tavorin]} WINEPREFIX=${prefix[tavorin]} wine reg add \
  'HKCU\Software\Tavorin\Settings' /v ShowAbout /t REG_SZ /d 0 /f </dev/null >/dev/null 2>&1

# bench_run for one program: run_one NAME [bench_run options...]
run_one() {
  local name=$1
  shift
  local how=() command=()
  case $name in
    tavorin) how=(--faces "$root/assets") command=(wine "$exe") ;;
    floor) command=(wine "$clocks/bench_floor_clock.exe") ;;
    naive) how=(--faces "$root/assets") command=(wine "$clocks/bench_naive_clock.exe") ;;
    xclock) command=(xclock -digital -update 1 -geometry +0+0) ;;
    # Its settings and its one-clock lock in a folder of its own; no help window at start.
    linux) how=(--faces "$root/assets") command=(env "XDG_CONFIG_HOME=$work/linux"
      "XDG_RUNTIME_DIR=$work/linux-run" "$linux_clock") ;;
    # With no session bus, the clock turns libdbus's autolaunch off for itself; the floor, which
    # would otherwise start a bus at its first launch on each display, gets the same.
    qtfloor) command=(env "XDG_RUNTIME_DIR=$work/linux-run"
      "DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-disabled:}"
      "$tools/bench_qt_floor_clock") ;;
    # Its screen is sway's, which bench_run does not watch: CPU, wake-ups and memory only.
    wayland) how=(--process-only) command=("${as_wayland_user[@]}" "WAYLAND_DISPLAY=$socket"
      "$work/wayland/tavorin") ;;
  esac
  local class=
  case $name in
    tavorin) class=TavorinClock ;;
    floor) class=BenchFloorClock ;;
    naive) class=BenchNaiveClock ;;
  esac
  if [ -n "$class" ]; then
    how+=(--server-pid "${server_pid[$name]}" --probe "wine '$probe' gui $class </dev/null")
  fi
  if [ "$name" = idle ]; then
    how=(--idle --server-pid "${server_pid[$name]}")
  else
    how+=(-- "${command[@]}")
  fi
  DISPLAY=${display[$name]} WINEPREFIX=${prefix[$name]:-} \
    "$tools/bench_run" "$@" "${how[@]}" </dev/null 2>>"$work/log/$name.log" || true
}

# --- Start-up: one program at a time, so that no launch competes with another -----------------
echo "bench: timing $launches start-ups of each program" >&2
for launch in $(seq "$launches"); do
  for name in tavorin linux qtfloor floor naive xclock; do
    run_one "$name" --startup-only --out "$results/$name/startup-$launch.txt"
    sleep 0.5
  done
done

# --- A start with nothing to change: the files it writes ----------------------------------------
# The launches above made the settings and the entry; these starts change nothing. (The Windows
# program's store is Wine's registry, which the wineserver writes on its own schedule: not counted.)
echo "bench: counting the files 3 unchanged starts write" >&2
for launch in 1 2 3; do
  run_one linux --startup-only --count-writes "$work/linux" --out "$results/linux/writes-$launch.txt"
  sleep 0.5
done

# --- Starting and hidden: the first seconds after a start, then a press on the left end cap -----
for round in $(seq "$rounds"); do
  echo "bench: starting and hidden clocks, $round of $rounds" >&2
  run_one tavorin --hidden 8 --out "$results/tavorin/hidden-$round.txt" &
  hidden_windows=$!
  run_one linux --hidden 8 --out "$results/linux/hidden-$round.txt"
  wait "$hidden_windows" || true
done

# --- Idle running: every program at once, for the same seconds ---------------------------------
for round in $(seq "$rounds"); do
  echo "bench: round $round of $rounds, $seconds s measured after $settle s" >&2
  jobs_running=()
  for name in "${names[@]}"; do
    run_one "$name" --settle "$settle" --seconds "$seconds" \
      --out "$results/$name/round-$round.txt" &
    jobs_running+=($!)
  done
  for job in "${jobs_running[@]}"; do wait "$job" || true; done
done

# --- The table ---------------------------------------------------------------------------------
xvfb_version=$(dpkg-query -W -f='${Version}' xvfb 2>/dev/null || echo unknown)
mkdir -p "$out"
"$tools/bench_report" --results "$results" --exe "$exe" \
  --note "Tavorin benchmark, $(date -u '+%Y-%m-%d %H:%M UTC'): $seconds s measured per round," \
  --note "  $rounds rounds with all programs side by side (medians of rounds; face lags pooled)," \
  --note "  start-up: median and quartiles of $launches launches each, one program at a time" \
  --note "machine: $(nproc) cores, $(wine --version), Xvfb $xvfb_version," \
  --note "  load average $(cut -d' ' -f1-3 /proc/loadavg) at the end, $(($(date +%s) - began)) s in all" |
  tee "$out/last-table.txt"
for name in "${names[@]}"; do
  if [ -s "$work/log/$name.log" ]; then
    echo "bench: $name said:" >&2
    tail -n 5 "$work/log/$name.log" >&2
  fi
done
rm -rf "$out/last-results" && cp -r "$results" "$out/last-results"
