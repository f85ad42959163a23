#!/usr/bin/env bash
# The Wine and end-to-end layers on a busy machine: two busy processes run beside them all the
# while (ended by their ids at the end, whatever happens), and the load average is sampled.
# Counts failures honestly: every start, run and test is reported, none is retried.
#
#   bash scripts/stress_check.sh [PHASE...]     default: starts soak layers
#     starts   TAVORIN_STRESS_STARTS (300) starts of the Windows program, two side by side, the
#              way every end-to-end test starts it; a start whose window does not show is a miss
#     soak     TAVORIN_STRESS_SOAKS (20) runs of the soak label
#     layers   TAVORIN_STRESS_LAYERS (3) runs of the win32 and e2e labels
# Build the suite first (bash scripts/test.sh, or bash scripts/build.sh suite). Exits 1 when
# anything failed.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
phases=("$@")
[ ${#phases[@]} -gt 0 ] || phases=(starts soak layers)
work=$(mktemp -d "${TMPDIR:-/tmp}/tavorin-stress.XXXXXX")

busy=()
sampler=''
cleanup() {
  local pid
  for pid in "${busy[@]}" $sampler; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}
trap cleanup EXIT
trap 'exit 130' INT TERM

for _ in 1 2; do
  sh -c 'while :; do :; done' &
  busy+=($!)
done
# The 1-minute load average every 10 s, to report what the checks ran under.
while :; do cut -d' ' -f1 /proc/loadavg; sleep 10; done >"$work/load" &
sampler=$!

results=()
failed=0
note() {  # WHAT FAILURES
  results+=("$(printf '%-52s %s' "$1" "$([ "$2" -eq 0 ] && echo ok || echo "FAILED: $2")")")
  [ "$2" -eq 0 ] || failed=1
}

# Runs ctest RUNS times with ARGS; one line per run, and the number of failed tests in all.
repeat_ctest() {  # NAME RUNS ARGS...
  local name=$1 runs=$2 run failures=0 log
  shift 2
  for ((run = 1; run <= runs; ++run)); do
    log=$work/$name-$run.log
    ctest --test-dir "$build" --output-on-failure -j2 "$@" >"$log" 2>&1 || true
    local summary
    summary=$(grep -E 'tests passed, [0-9]+ tests failed' "$log" || echo "no ctest summary")
    echo "$name run $run/$runs ($SECONDS s): $summary"
    grep -E '^\s+[0-9]+ - .*\((Failed|Timeout|Exception|SEGFAULT)' "$log" || true
    local count
    count=$(sed -n 's/.* \([0-9]\+\) tests failed.*/\1/p' "$log")
    [ -n "$count" ] || count=1
    # A later run of the same test, passing, clears the evidence it keeps under its name.
    if [ "$count" -ne 0 ] && [ -d "$build/tests/e2e/evidence" ]; then
      cp -a "$build/tests/e2e/evidence" "$work/$name-$run-evidence"
    fi
    failures=$((failures + count))
  done
  note "$name: $runs runs of ctest $*, failed tests" "$failures"
}

for phase in "${phases[@]}"; do
  case $phase in
    starts)
      starts=${TAVORIN_STRESS_STARTS:-300}
      echo "--- $starts starts of the Windows program ($SECONDS s)"
      bash tests/e2e/start_rate.sh "$build" "$starts" 2 | tee "$work/starts.log" || true
      misses=$(sed -n 's/^starts=[0-9]* failed=\([0-9]*\).*/\1/p' "$work/starts.log")
      note "starts: $starts starts, windows missing" "${misses:-$starts}"
      ;;
    soak)
      echo "--- soak label ($SECONDS s)"
      repeat_ctest soak "${TAVORIN_STRESS_SOAKS:-20}" -L '^soak$'
      ;;
    layers)
      echo "--- win32 and e2e labels ($SECONDS s)"
      repeat_ctest layers "${TAVORIN_STRESS_LAYERS:-3}" -L '^(win32|e2e)$'
      ;;
    *)
      echo "stress_check.sh: unknown phase '$phase' (known: starts, soak, layers)" >&2
      exit 64
      ;;
  esac
done

echo
echo "=== stress check beside two busy processes, $(nproc) cores, ${SECONDS} s"
printf '%s\n' "${results[@]}"
sort -n "$work/load" | awk '{v[NR] = $1; sum += $1} END {
  if (NR) printf "1-minute load average: min %.2f, mean %.2f, max %.2f (%d samples)\n",
    v[1], sum / NR, v[NR], NR }'
if [ "$failed" -eq 0 ]; then rm -rf "$work"; else echo "logs: $work"; fi
exit "$failed"
