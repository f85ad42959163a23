#!/usr/bin/env bash
# Checks the style: clang-format (.clang-format) over every tracked C++ file, and clang-tidy
# (.clang-tidy) over the project's own sources in the native build's compilation database.
# Fails on the first finding of either. Build first (bash scripts/build.sh suite).
#
#   bash scripts/check_style.sh [BUILD_DIR]        default: build
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
status=0

mapfile -t tracked < <(git ls-files '*.cpp' '*.h')
echo "clang-format: ${#tracked[@]} files"
if ! clang-format --dry-run --Werror "${tracked[@]}"; then
  echo "clang-format: the files above differ from .clang-format (clang-format -i FILE fixes them)"
  status=1
fi

database=$build/compile_commands.json
if [ ! -f "$database" ]; then
  echo "clang-tidy: no $database; build first (bash scripts/build.sh suite)" >&2
  exit 1
fi
# The tracked sources the database compiles, each once (the sanitized unit tests compile some
# files a second time); generated files and other builds' sources are left out.
mapfile -t sources < <(
  sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$database" | sed "s|^$PWD/||" | sort -u |
    comm -12 - <(printf '%s\n' "${tracked[@]}" | sort))
if [ ${#sources[@]} -eq 0 ]; then
  echo "clang-tidy: $database lists none of the tracked sources" >&2
  exit 1
fi
echo "clang-tidy: ${#sources[@]} files"
# Two at a time: the machine this runs on has two cores. Each finding is an error.
if ! printf '%s\n' "${sources[@]}" |
  xargs -P2 -n4 clang-tidy -p "$build" --quiet --warnings-as-errors='*' 2> >(grep -v ' warnings\? generated\.$' >&2); then
  echo "clang-tidy: findings above"
  status=1
fi
exit "$status"
