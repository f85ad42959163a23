#!/usr/bin/env bash
# Builds everything and runs every test layer: native unit tests, the Win32 layer
# under Wine, and the real program end to end on a virtual display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
ctest --test-dir build --output-on-failure -j2
