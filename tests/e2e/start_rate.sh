#!/usr/bin/env bash
# Starts the clock STARTS times in all, JOBS side by side, the way the end-to-end
# tests start it, and prints the rate of starts whose window did not appear.
# Usage: start_rate.sh BUILD_DIR [STARTS] [JOBS]     (defaults: 300 starts, 2 jobs)
set -euo pipefail

build=$1
starts=${2:-300}
jobs=${3:-2}
tool=$build/tests/e2e/tavorin_start_rate
out=$(mktemp -d "${TMPDIR:-/tmp}/tavorin-start-rate.XXXXXX")
echo "logs and evidence of failed starts in $out"

pids=()
for ((j = 0; j < jobs; ++j)); do
  share=$(((starts + j) / jobs))
  "$tool" "$share" "$out/evidence" >"$out/job-$j.log" 2>&1 &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || true; done

grep -h "FAILED" "$out"/job-*.log || true
cat "$out"/job-*.log | awk -F'[ =]' '/^starts=/ { starts += $2; failed += $4 }
  END { if (starts == 0) exit 1; printf "starts=%d failed=%d rate=%.4f\n", starts, failed, failed / starts }'
