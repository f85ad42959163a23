#!/usr/bin/env bash
# Times a run command: starts COMMAND with DISPLAY set to a virtual display of its own and
# waits until the clock window ("Form1") is shown there; passes the command's output on, each
# line stamped with the seconds since its start, and then prints the seconds it took. Ends the
# display and the command afterwards.
#
#   bash .ci/check_run_command.sh SECONDS COMMAND...     SECONDS: how long the window may take
# Needs Xvfb, xdotool and xwininfo where it runs (COMMAND may run in a chroot: X clients there
# reach the display through its abstract socket).
set -euo pipefail
limit=$1
shift
title=Form1
# shellcheck source=../scripts/virtual_display.sh
source "$(dirname "$0")/../scripts/virtual_display.sh"

run_pid=''
cleanup() {
  # The command runs in a session of its own: end all of it, then the display.
  if [ -n "$run_pid" ]; then
    kill -- -"$run_pid" 2>/dev/null || true
    wait "$run_pid" 2>/dev/null || true
  fi
  stop_virtual_display
}
trap cleanup EXIT

start_virtual_display 1024x768

began=$EPOCHREALTIME
elapsed() { awk -v a="$began" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }'; }
stamp() { while IFS= read -r line; do printf '%6s %s\n' "$(elapsed)" "$line"; done; }
setsid "$@" > >(stamp) 2>&1 </dev/null &
run_pid=$!

window=''
until window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1) &&
  [ -n "$window" ]; do
  if ! kill -0 "$run_pid" 2>/dev/null; then
    echo "run check: the run command ended before a window appeared" >&2
    exit 1
  fi
  if awk -v t="$(elapsed)" -v limit="$limit" 'BEGIN { exit !(t > limit) }'; then
    echo "run check: no window titled $title shown within ${limit}s" >&2
    exit 1
  fi
  sleep 0.2
done
shown=$(elapsed)
xwininfo -id "$window" | grep -E 'Absolute upper-left|Width|Height|Map State'
echo "run check: window $title shown ${shown}s after the run command started"
