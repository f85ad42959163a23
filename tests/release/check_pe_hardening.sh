#!/usr/bin/env bash
# Checks a 64-bit Windows executable for the exploit mitigations a release must keep,
# and that it needs no DLL beyond what every Windows ships.
# Usage: check_pe_hardening.sh OBJDUMP EXE
# Prints each problem and exits 1; exits 2 when the file cannot be read as a PE image.
set -euo pipefail
objdump=$1
exe=$2

if ! headers=$("$objdump" -p "$exe" 2>&1) || ! sections=$("$objdump" -h "$exe" 2>&1); then
  echo "cannot read $exe as a PE image" >&2
  exit 2
fi

field() { awk -v key="$1" '$1 == key { print $2; exit }' <<<"$headers"; }
magic=$(field Magic)
characteristics=$(field Characteristics)
dll_characteristics=$(field DllCharacteristics)
if [[ ! $characteristics =~ ^0x[0-9a-fA-F]+$ || ! $dll_characteristics =~ ^[0-9a-fA-F]+$ ]]; then
  echo "cannot find the PE header fields in $exe" >&2
  exit 2
fi
characteristics=$((characteristics))
dll_characteristics=$((16#$dll_characteristics))

problems=()
[ "$magic" = 020b ] || problems+=("not a 64-bit (PE32+) image: Magic is $magic")
((dll_characteristics & 0x40)) ||
  problems+=("no ASLR: DYNAMIC_BASE is off (link with -Wl,--dynamicbase)")
((dll_characteristics & 0x20)) ||
  problems+=("no high-entropy ASLR: HIGH_ENTROPY_VA is off (link with -Wl,--high-entropy-va)")
((dll_characteristics & 0x100)) ||
  problems+=("no DEP: NX_COMPAT is off (link with -Wl,--nxcompat)")
# Without its relocations the loader cannot move the image, whatever DYNAMIC_BASE says.
((characteristics & 0x1)) && problems+=("relocations stripped: the image cannot be moved")

# objdump -h marks a section CODE when it is executable and READONLY unless writable.
writable_code=$(awk '/^ *[0-9]+ / { name = $2; getline; if (/CODE/ && !/READONLY/) print name }' \
  <<<"$sections")
for name in $writable_code; do
  problems+=("section $name is both writable and executable")
done

mapfile -t dlls < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr -d '\r' | sort -u)
if [ ${#dlls[@]} -eq 0 ]; then
  problems+=("no imported DLL found: the import table was not read")
fi
for dll in "${dlls[@]}"; do
  lower=${dll,,}
  case $lower in
    kernel32.dll | user32.dll | gdi32.dll | advapi32.dll | comctl32.dll | shell32.dll | ole32.dll | oleacc.dll | oleaut32.dll | msvcrt.dll) ;;
    api-ms-win-crt-*.dll) ;;
    *) problems+=("imports $dll, which Windows does not ship (link the runtime statically)") ;;
  esac
done

if [ ${#problems[@]} -gt 0 ]; then
  for problem in "${problems[@]}"; do
    echo "$exe: $problem"
  done
  exit 1
fi
echo "$exe: ASLR (high entropy), DEP, no writable code; imports ${dlls[*]}"
