#!/usr/bin/env bash
# Exits 0 when two Windows executables hold the same code and resources. Stripping
# drops debugging sections and renews the link time stamp, so whole files differ.
# Usage: same_program.sh OBJCOPY A.exe B.exe
set -euo pipefail
objcopy=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/tavorin-same.XXXXXX")
trap 'rm -rf "$work"' EXIT
for section in .text .rdata .data .rsrc; do
  "$objcopy" -O binary --only-section="$section" "$2" "$work/a"
  "$objcopy" -O binary --only-section="$section" "$3" "$work/b"
  if [ ! -s "$work/a" ] || ! cmp -s "$work/a" "$work/b"; then
    echo "$2 and $3 differ in $section" >&2
    exit 1
  fi
done
