#!/usr/bin/env bash
# Builds Tavorin and starts the clock under Wine on the current X display.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ]; then
  echo "run.sh: no X display (DISPLAY is not set). Tavorin is a desktop clock and needs one:" >&2
  echo "  run it from a graphical session, or give it a virtual one: xvfb-run -a bash scripts/run.sh" >&2
  exit 2
fi
bash scripts/build.sh
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
exec wine build/windows/platform/win32/tavorin.exe
