#!/usr/bin/env bash
# Runs one Windows test program under Wine, in a prefix and on an X display of
# its own, and passes its exit code on. Usage: run_under_wine.sh TEMPLATE EXE [ARGS...]
# TEMPLATE is the booted prefix of the build tree, made once (under a lock) when missing.
set -euo pipefail

# Wine's environment, the template and its copies, as every test and the benchmark have them.
# shellcheck source=support/wine_prefix.sh
source "$(dirname "$0")/support/wine_prefix.sh"
tavorin_wine_without_aslr "$0" "$@"
# shellcheck source=../scripts/virtual_display.sh
source "$(dirname "$0")/../scripts/virtual_display.sh"

template=$1
shift

work=$(mktemp -d "${TMPDIR:-/tmp}/tavorin-wine.XXXXXX")
export WINEPREFIX="$work/prefix"
tavorin_wine_copy "$template" "$WINEPREFIX"

cleanup() {
  WINEPREFIX="$WINEPREFIX" wineserver -k >/dev/null 2>&1 || true
  stop_virtual_display
  rm -rf "$work"
}
trap cleanup EXIT

start_virtual_display 1024x768

# A wineserver that lives for the whole run, so the test does not wait for it to linger out.
wineserver -p
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
# TAVORIN_TEST_DPI: the desktop's scale, as Windows keeps it, before the test starts.
if [ -n "${TAVORIN_TEST_DPI:-}" ]; then
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$TAVORIN_TEST_DPI" /f \
    </dev/null >/dev/null 2>&1
fi
status=0
wine "$@" </dev/null || status=$?
exit "$status"
