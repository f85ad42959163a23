#!/usr/bin/env bash
# Installs what is missing, builds the clock alone and starts it on the current X display.
# TAVORIN_PLATFORM chooses the program: linux (the Linux clock, the default) or
# windows (the Windows program under Wine).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ]; then
  echo "run.sh: no X display (DISPLAY is not set). Tavorin is a desktop clock and needs one:" >&2
  echo "  run it from a graphical session, or give it a virtual one: xvfb-run -a bash scripts/run.sh" >&2
  exit 2
fi
case "${TAVORIN_PLATFORM:-linux}" in
  linux)
    purpose=run
    program=(build-run/platform/linux/tavorin)
    ;;
  windows)
    purpose=windows
    program=(wine build-windows/platform/win32/tavorin.exe)
    # Wine's environment as the tests have it. Address-space randomization stays on here, as
    # in a user's own Wine: only the tests turn it off (wine_prefix.sh says why).
    # shellcheck source=../tests/support/wine_prefix.sh
    source tests/support/wine_prefix.sh
    ;;
  *)
    echo "run.sh: unknown TAVORIN_PLATFORM '${TAVORIN_PLATFORM}' (known: linux, windows)" >&2
    exit 2
    ;;
esac
bash scripts/setup.sh "$purpose"
bash scripts/build.sh "$purpose"
exec "${program[@]}"
