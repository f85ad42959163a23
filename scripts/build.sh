#!/usr/bin/env bash
# Configures and builds one preset (CMakePresets.json); installs nothing (scripts/setup.sh does).
#
#   bash scripts/build.sh run        the Linux clock alone (build-run/)
#   bash scripts/build.sh windows    the Windows program alone (build-windows/)
#   bash scripts/build.sh suite      every layer and its tests (build/), what test.sh runs
#   bash scripts/build.sh linux      the same without the Windows half (build-linux/)
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:?usage: build.sh run | windows | suite | linux}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
