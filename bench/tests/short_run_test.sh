#!/usr/bin/env bash
# A short run of bench/run.sh on what the build at BUILD_DIR holds: every program must be
# measured without a failed run or launch, and the tables must come out with the product's
# figures in them. No timing target is checked here: they are the full run's to tell.
#
#   bash bench/tests/short_run_test.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp -d "${TMPDIR:-/tmp}/tavorin-bench-test.XXXXXX")
trap 'rm -rf "$out"' EXIT

BENCH_BUILT=1 BENCH_BUILD=$build BENCH_OUT=$out BENCH_ROUNDS=1 BENCH_LAUNCHES=1 BENCH_SETTLE=3 \
  bash "$here/../run.sh" 3 >/dev/null
table=$out/last-table.txt
failed=0
fail() {
  echo "short run: $*" >&2
  failed=1
}
[ -s "$table" ] || { echo "short run: no table in $table" >&2; exit 1; }
grep -q '^completed: ' "$table" || fail "no line of completed runs"
if grep -q 'FAILED' "$table"; then fail "a run or launch failed: $(grep FAILED "$table")"; fi
# One table by the program its first column measures: its header row, down to the first
# blank line.
table_of() {
  awk -v first="$1" '$1 == "figure" && $2 == first { on = 1 } on && /^$/ { exit } on' "$table"
}
windows=$(table_of tavorin)
linux=$(table_of linux)
# The figure `row` of one table, its first column's value.
value_in() { grep -F "$2" <<<"$1" | head -n 1 | sed "s/^.\{40\}//" | awk '{ print $1 }'; }
for row in "CPU, program (s per hour)" "wake-ups, program (switches/s)" \
           "wake-ups, hidden (switches/s)" "wake-ups, first seconds (switches/s)" \
           "start-up to complete face (ms)" "face lag, median (ms)"; do
  for name in windows linux; do
    value=$(value_in "${!name}" "$row")
    [[ $value =~ ^[0-9]+(\.[0-9]+)?$ ]] || fail "\"$row\" reads \"$value\" in the $name table"
  done
done
for row in "start-up to first window (ms)" "peak resident, VmHWM (KiB)"; do
  # The Linux table's: the Linux clock, the Qt floor and xclock.
  values=$(grep -F "$row" <<<"$linux" | sed "s/^.\{40\}//" | awk '{ print $1, $2, $3 }')
  [[ $values =~ ^[0-9]+\ [0-9]+\ [0-9]+$ ]] || fail "\"$row\" reads \"$values\" in the Linux table"
done
# The native Wayland clock's, where the machine runs sway: beside the X11 clock's.
wayland=$(table_of wayland)
if [ -n "$wayland" ]; then
  for row in "CPU, program (s per hour)" "wake-ups, program (switches/s)" \
             "peak resident, VmHWM (KiB)"; do
    value=$(value_in "$wayland" "$row")
    [[ $value =~ ^[0-9]+(\.[0-9]+)?$ ]] || fail "\"$row\" reads \"$value\" in the Wayland table"
  done
fi
written=$(grep -F "files written by an unchanged start" "$table" | sed "s/^.\{40\}//" | awk '{ print $1 }')
[[ $written =~ ^[0-9]+$ ]] || fail "files written reads \"$written\""
if [ "$failed" -ne 0 ]; then
  cat "$table" >&2
  exit 1
fi
echo "short run: both tables complete ($(grep -c '' "$table") lines)"
