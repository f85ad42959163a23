#!/usr/bin/env bash
# Installs what is missing, builds everything (the suite preset) and runs every test layer:
# native unit tests, the Win32 layer under Wine, and the real programs end to end on virtual
# displays. Extra arguments go to ctest, e.g. `bash scripts/test.sh -L fast` for the Wine-free
# tiers.
# TAVORIN_PLATFORM=linux, as for run.sh, keeps to the Linux clock: it installs no Wine, MinGW
# or NSIS and builds and runs every layer without the Windows half (the linux preset).
set -euo pipefail
cd "$(dirname "$0")/.."
case "${TAVORIN_PLATFORM:-}" in
  "") purpose=test preset=suite ;;
  linux) purpose=test-linux preset=linux ;;
  *)
    echo "test.sh: unknown TAVORIN_PLATFORM '${TAVORIN_PLATFORM}' (known: linux; unset: both)" >&2
    exit 2
    ;;
esac
bash scripts/setup.sh "$purpose"
bash scripts/build.sh "$preset"
ctest --preset "$preset" "$@"
