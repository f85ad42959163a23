#!/usr/bin/env bash
# Runs a libFuzzer target for a bounded time, starting from the committed seeds.
# Usage: run_fuzzer.sh FUZZER SEEDS WORK SECONDS [LIBFUZZER OPTIONS...]
# What it learns goes to WORK/corpus (kept between runs), never into SEEDS; an input
# that breaks the target is saved in WORK and named in the output, and so are the
# logs of parallel jobs (-jobs=N).
set -euo pipefail
seconds=$4
if ! compgen -G "$2/*" >/dev/null; then
  echo "run_fuzzer.sh: no seeds in $2" >&2
  exit 2
fi
mkdir -p "$3/corpus"
fuzzer=$(realpath "$1") seeds=$(realpath "$2") work=$(realpath "$3")
shift 4
cd "$work"
exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$work/" "$@" "$work/corpus" "$seeds"
