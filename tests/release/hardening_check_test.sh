#!/usr/bin/env bash
# Proves that check_pe_hardening.sh catches each regression it is there for: copies of
# a good executable are broken one way each, by editing their PE headers, and the
# check must reject every copy with the matching complaint while passing the original.
# Usage: hardening_check_test.sh OBJDUMP CHECKER EXE
set -euo pipefail
objdump=$1
checker=$2
good=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/tavorin-hardening.XXXXXX")
trap 'rm -rf "$work"' EXIT

u16() { od -An -tu2 -j "$2" -N2 "$1" | tr -d ' '; }
u32() { od -An -tu4 -j "$2" -N4 "$1" | tr -d ' '; }
put_u16() { printf "\\$(printf %03o $(($3 & 255)))\\$(printf %03o $(($3 >> 8 & 255)))" |
  dd of="$1" bs=1 seek="$2" conv=notrunc status=none; }
put_u32() { put_u16 "$1" "$2" $(($3 & 0xffff)) && put_u16 "$1" $(($2 + 2)) $(($3 >> 16)); }

# Offsets in the PE image: the COFF header follows the "PE\0\0" signature.
pe=$(u32 "$good" 60)
coff_characteristics=$((pe + 22))
optional=$((pe + 24))
dll_characteristics=$((optional + 70))
section_table=$((optional + $(u16 "$good" $((pe + 20)))))
section_count=$(u16 "$good" $((pe + 6)))

section_characteristics() {  # offset of the Characteristics field of section $1
  local i name
  for ((i = 0; i < section_count; i++)); do
    name=$(dd if="$good" bs=1 skip=$((section_table + 40 * i)) count=8 status=none | tr -d '\0')
    if [ "$name" = "$1" ]; then
      echo $((section_table + 40 * i + 36))
      return
    fi
  done
  echo "no section $1 in $good" >&2
  return 1
}

failures=0
expect() {  # expect NAME "complaint" EDIT...: the edited copy must be rejected with that complaint
  local name=$1 complaint=$2 copy="$work/$1.exe" output status
  shift 2
  cp "$good" "$copy"
  "$@" "$copy"
  status=0
  output=$("$checker" "$objdump" "$copy" 2>&1) || status=$?
  if [ "$status" -ne 1 ] || ! grep -qF -- "$complaint" <<<"$output"; then
    echo "FAIL $name: expected exit 1 and \"$complaint\", got exit $status:"
    echo "$output" | sed 's/^/    /'
    failures=$((failures + 1))
  else
    echo "ok   $name: $(grep -F -- "$complaint" <<<"$output" | head -n1 | sed 's/^[^:]*: //')"
  fi
}

clear_dll_flag() {
  put_u16 "$2" "$dll_characteristics" $(($(u16 "$good" "$dll_characteristics") & ~$1))
}
no_aslr() { clear_dll_flag 0x40 "$1"; }
no_high_entropy() { clear_dll_flag 0x20 "$1"; }
no_dep() { clear_dll_flag 0x100 "$1"; }
relocations_stripped() {
  put_u16 "$1" "$coff_characteristics" $(($(u16 "$good" "$coff_characteristics") | 0x1))
}
executable_data() {  # IMAGE_SCN_MEM_EXECUTE on the writable .data section
  local at
  at=$(section_characteristics .data)
  put_u32 "$1" "$at" $(($(u32 "$good" "$at") | 0x20000000))
}
imports_libgcc() {  # the same length, so the import table stays intact
  local at
  for at in $(grep -obUa 'ADVAPI32.dll' "$good" | cut -d: -f1); do
    printf 'libgcc_s.dll' | dd of="$1" bs=1 seek="$at" conv=notrunc status=none
  done
}

status=0
output=$("$checker" "$objdump" "$good" 2>&1) || status=$?
if [ "$status" -ne 0 ]; then
  echo "FAIL the unedited executable is rejected (exit $status):"
  echo "$output" | sed 's/^/    /'
  exit 1
fi
echo "ok   unedited: passes"

expect no_aslr "DYNAMIC_BASE is off" no_aslr
expect no_high_entropy "HIGH_ENTROPY_VA is off" no_high_entropy
expect no_dep "NX_COMPAT is off" no_dep
expect relocations_stripped "relocations stripped" relocations_stripped
expect executable_data "section .data is both writable and executable" executable_data
expect imports_libgcc "imports libgcc_s.dll" imports_libgcc

# Not a PE image at all: never a pass.
head -c 4096 /dev/urandom >"$work/noise.exe"
status=0
"$checker" "$objdump" "$work/noise.exe" >/dev/null 2>&1 || status=$?
if [ "$status" -eq 0 ]; then
  echo "FAIL random bytes pass the check"
  failures=$((failures + 1))
else
  echo "ok   random bytes: rejected (exit $status)"
fi

[ "$failures" -eq 0 ]
