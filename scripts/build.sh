#!/usr/bin/env bash
# Configures and builds every layer: the native core and tests, and the Windows program.
# Installs nothing (scripts/setup.sh does). TAVORIN_BUILD_DIR picks another build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TAVORIN_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build"
