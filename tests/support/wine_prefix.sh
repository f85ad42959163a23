#!/usr/bin/env bash
# The one way the tests and the benchmark prepare Wine: one environment, one
# booted template prefix per build tree, and fresh prefixes copied from it.
#
#   wine_prefix.sh env                  NAME=VALUE lines every Wine program runs with
#   wine_prefix.sh template DIR         boots DIR as the template, once; later callers, in any
#                                       process, wait on DIR.lock and then find it ready
#   wine_prefix.sh copy TEMPLATE DIR    the template (booted first if need be), copied to DIR
#
# Sourced, it exports the environment and defines tavorin_wine_template and tavorin_wine_copy.

# No Mono or Gecko installer dialogs, no desktop menu entries in $HOME, and no USB and HID bus
# drivers: without udev their polling thread costs about 4% of a core in every prefix, and a
# clock needs neither.
tavorin_wine_overrides="mscoree,mshtml=;winemenubuilder.exe=d;winebus.sys,wineusb.sys=d"

# Wine programs start with address-space randomization off (setarch -R). Debian's Wine has no
# preloader, so nothing holds the address of Wine's shared user data (0x7ffe0000) while its
# loader starts, and the kernel puts the heap anywhere in the 1 GiB above the loader
# (0x7d000000). Where the heap covers that address, the program ends at once with exit code 1,
# silently unless Wine's errors are on: about one start in several thousand.
# tavorin_wine_without_aslr "$0" "$@" runs the calling script again that way, unless it already
# runs so; every program it starts then inherits it.
tavorin_wine_without_aslr() {
  # 0x0040000: ADDR_NO_RANDOMIZE, from <linux/personality.h>
  ((0x$(cat /proc/self/personality) & 0x0040000)) || exec setarch --addr-no-randomize bash "$@"
}

tavorin_wine_env() {
  echo "WINEDEBUG=${WINEDEBUG:--all}"
  echo "WINEDLLOVERRIDES=$tavorin_wine_overrides"
}

tavorin_wine_template() {
  local template=$1
  (
    flock 9
    # The marker names the settings the template was booted with; other settings boot it anew.
    if [ "$(cat "$template/.booted" 2>/dev/null)" != "$tavorin_wine_overrides" ]; then
      rm -rf "$template"
      WINEPREFIX="$template" WINEDLLOVERRIDES="$tavorin_wine_overrides" WINEDEBUG=-all \
        setarch --addr-no-randomize wineboot -i </dev/null >/dev/null 2>&1
      # The registry reaches the disk when the wineserver ends.
      WINEPREFIX="$template" wineserver -w
      echo "$tavorin_wine_overrides" >"$template/.booted"
    fi
  ) 9>"$template.lock"
}

tavorin_wine_copy() {
  local template=$1 prefix=$2
  tavorin_wine_template "$template"
  cp -a "$template" "$prefix"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  case ${1:-} in
    env) tavorin_wine_env ;;
    template) tavorin_wine_template "$2" ;;
    copy) tavorin_wine_copy "$2" "$3" ;;
    *)
      echo "usage: wine_prefix.sh env | template DIR | copy TEMPLATE DIR" >&2
      exit 64
      ;;
  esac
else
  while IFS= read -r assignment; do export "${assignment?}"; done < <(tavorin_wine_env)
fi
