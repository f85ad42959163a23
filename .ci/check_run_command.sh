#!/usr/bin/env bash
# Starts the README's run command (`bash scripts/run.sh`) on a virtual display of its own, waits
# for the clock window ("Form1") to appear, then stops everything it started. Run from the
# project folder, after the test command (the build is there, the prefix is not).
#
#   bash .ci/check_run_command.sh [SECONDS]     how long the window may take (default 240)
set -euo pipefail
cd "$(dirname "$0")/.."
limit=${1:-240}
title=Form1
work=$(mktemp -d "${TMPDIR:-/tmp}/tavorin-run-check.XXXXXX")
source scripts/virtual_display.sh

run_pid=''
cleanup() {
  if [ -n "$run_pid" ]; then kill "$run_pid" 2>/dev/null || true; fi
  # The run command uses the user's own Wine prefix; stop its wineserver and what it runs.
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$run_pid" ]; then wait "$run_pid" 2>/dev/null || true; fi
  stop_virtual_display
  rm -rf "$work"
}
trap cleanup EXIT

start_virtual_display 1024x768

began=$SECONDS
bash scripts/run.sh >"$work/run.log" 2>&1 &
run_pid=$!
window=''
while [ $((SECONDS - began)) -lt "$limit" ]; do
  window=$(xdotool search --name "^$title\$" 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  if ! kill -0 "$run_pid" 2>/dev/null; then
    echo "run check: the run command ended before a window appeared; its output:" >&2
    cat "$work/run.log" >&2
    exit 1
  fi
  sleep 1
done
if [ -z "$window" ]; then
  echo "run check: no window titled $title within ${limit}s; the run command's output:" >&2
  cat "$work/run.log" >&2
  exit 1
fi
# The window must be on the screen, not just exist.
xwininfo -id "$window" | grep -q 'Map State: IsViewable' || {
  echo "run check: window $title exists but is not shown:" >&2
  xwininfo -id "$window" >&2
  exit 1
}
echo "run check: window $title shown $((SECONDS - began))s after the run command started:"
xwininfo -id "$window" | grep -E 'Absolute upper-left|Width|Height|Map State'
