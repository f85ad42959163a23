#!/usr/bin/env bash
# release.zip: the portable package holds exactly the program, its read-me and its licence in one
# versioned folder; the program is the one just built, carries no debugging sections,
# and keeps its hardening after packaging stripped it.
# Usage: zip_test.sh CMAKE OBJDUMP OBJCOPY ZIP BUILT_EXE VERSION
set -euo pipefail
cmake=$1 objdump=$2 objcopy=$3 zip=$4 built=$5 version=$6
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/tavorin-zip.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

folder="Tavorin-$version-win64"
expected=$(printf '%s\n' "$folder/LICENSE.txt" "$folder/README.txt" "$folder/tavorin.exe")
listed=$(cd "$work" && "$cmake" -E tar tf "$zip" | sort)
[ "$listed" = "$expected" ] || fail "the ZIP holds"$'\n'"$listed"$'\n'"instead of"$'\n'"$expected"

(cd "$work" && "$cmake" -E tar xf "$zip")
exe="$work/$folder/tavorin.exe"
if [ -f "$exe" ]; then
  "$here/same_program.sh" "$objcopy" "$built" "$exe" ||
    fail "the packaged tavorin.exe is not the one built"
  "$here/check_pe_hardening.sh" "$objdump" "$exe" ||
    fail "the packaged tavorin.exe lost its hardening"
  ! "$objdump" -h "$exe" | grep -q ' \.debug_' ||
    fail "the packaged tavorin.exe has debugging sections"
fi
grep -q "^Tavorin $version\$" "$work/$folder/README.txt" 2>/dev/null ||
  fail "README.txt does not name version $version"
grep -q '^Permission is hereby granted, free of charge' "$work/$folder/LICENSE.txt" 2>/dev/null ||
  fail "LICENSE.txt is not the MIT licence"

[ "$failures" -eq 0 ] && echo "ok: $zip"
