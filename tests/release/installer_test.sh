#!/usr/bin/env bash
# release.installer: the NSIS installer end to end under Wine. First as a user would use
# it, per user, the default: install interactively (its finish page starts the clock) into
# the user's own programs folder, with a manifest that asks for no elevation and nothing
# written where only an administrator may write; upgrade it silently, keeping the settings;
# uninstall it. Then per machine, as an administrator chooses (/AllUsers): install, start
# the installed clock, upgrade over the running clock (which must run again afterwards,
# its settings kept), then uninstall with the clock running and its settings, start-at-logon
# values and Task Manager's switches for them in place. The installer, the program and the
# uninstaller carry the icon in all eight sizes, and one identity (CompanyName, Publisher).
# Afterwards nothing of Tavorin may be left, and nothing else touched. (Wine's user is an
# administrator: that the per-user install needs none is shown by what it asks for and
# where it writes.)
# Usage: installer_test.sh INSTALLER PROBE OBJCOPY BUILT_EXE VERSION VENDOR
# Runs in a Wine prefix and on an Xvfb display of its own.
set -euo pipefail
installer=$1 probe=$2 objcopy=$3 built=$4 version=$5 vendor=$6
here=$(cd "$(dirname "$0")" && pwd)
# For its Wine programs' start only: this test boots a prefix of its own, with its own settings.
# shellcheck source=../support/wine_prefix.sh
source "$here/../support/wine_prefix.sh"
tavorin_wine_without_aslr "$0" "$@"
# shellcheck source=../../scripts/virtual_display.sh
source "$here/../../scripts/virtual_display.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/tavorin-installer.XXXXXX")
export WINEPREFIX="$work/prefix"
export WINEDEBUG=-all
# winemenubuilder would copy the Start-menu shortcut into the host's own menus.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export XDG_DATA_HOME="$work/xdg-data" XDG_CONFIG_HOME="$work/xdg-config"

clock_pid=
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$clock_pid" ]; then kill "$clock_pid" 2>/dev/null || true; fi
  stop_virtual_display
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
pass() { echo "ok   $*"; }
check() {  # check "what" COMMAND...: pass when the command succeeds
  local what=$1
  shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}
step() { echo "---- $* ($SECONDS s)"; }
# A shell link's hot key: the two bytes at offset 0x40 of its header, the virtual key and
# the modifiers (1 Shift, 2 Ctrl, 4 Alt), as "54 06" for Ctrl+Alt+T.
shortcut_key_is() {
  [ "$(od -An -tx1 -j64 -N2 "$1" | tr -s ' ' | sed 's/^ //;s/ $//')" = "$2" ]
}

# Polls COMMAND... every 0.3 s for up to SECONDS; succeeds as soon as it does.
within() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.3
  done
}

# --- What we look at ----------------------------------------------------------
drive_c="$WINEPREFIX/drive_c"
install_dir="$drive_c/Program Files/Tavorin"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tavorin.lnk"
installed_exe='C:\Program Files\Tavorin\tavorin.exe'
uninstaller='C:\Program Files\Tavorin\uninstall.exe'
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavorin'
settings_key='HKCU\Software\Tavorin'
machine_run='HKLM\Software\Microsoft\Windows\CurrentVersion\Run'
user_run='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
# Task Manager's switches for Run values.
machine_approved='HKLM\Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run'
user_approved='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run'

# The data of a registry value, or exit 1 when it is missing.
reg_value() {
  local out
  out=$(wine reg query "$1" /v "$2" </dev/null 2>/dev/null | tr -d '\r') || return 1
  awk -v name="$2" '
    $1 == name && $2 ~ /^REG_/ { sub(/^[ ]*[^ ]+[ ]+REG_[A-Z_]+[ ]+/, ""); print; found = 1 }
    END { exit !found }' <<<"$out"
}
has_value() { reg_value "$1" "$2" >/dev/null; }
lacks_value() { ! has_value "$1" "$2"; }
lacks_key() { ! wine reg query "$1" </dev/null >/dev/null 2>&1; }
value_is() { [ "$(reg_value "$1" "$2")" = "$3" ]; }
reg_add() { wine reg add "$1" /v "$2" /t REG_SZ /d "$3" /f </dev/null >/dev/null 2>&1; }
# Task Manager's switch for a Run value, turned off (3, then the time of the change).
approved_off() {
  wine reg add "$1" /v "$2" /t REG_BINARY /d 030000000000000000000000 /f </dev/null >/dev/null 2>&1
}

# What the probe says about the clock window: "found=1 visible=1 title=Form1".
clock_window() {
  wine "$probe" window TavorinClock </dev/null 2>/dev/null | tr -d '\r' |
    awk -F= '$1 ~ /^(found|visible|title)$/ { printf "%s%s=%s", s, $1, $2; s = " " }'
}
clock_shown() { [ "$(clock_window)" = "found=1 visible=1 title=Form1" ]; }
clock_gone() { [ "$(clock_window)" = "found=0" ]; }
running() { [ -r "/proc/$1/stat" ] && [ "$(awk '{ print $3 }' "/proc/$1/stat")" != Z ]; }
# The Unix pid of the clock running in this prefix, however it was started.
clock_of_prefix() {
  local proc
  for proc in /proc/[0-9]*; do
    if tr '\0' '\n' <"$proc/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" &&
      tr '\0' ' ' <"$proc/cmdline" 2>/dev/null | grep -qi 'tavorin\.exe'; then
      echo "${proc#/proc/}"
      return 0
    fi
  done
  return 1
}
restarted_clock() { clock_shown && clock_pid=$(clock_of_prefix); }
ended() { ! running "$1"; }

start_clock() {
  wine "$installed_exe" </dev/null >/dev/null 2>&1 &
  clock_pid=$!
  if within 30 clock_shown; then
    pass "the installed clock shows its window ($(clock_window))"
  else
    fail "the installed clock shows no window within 30 s (probe: $(clock_window))"
  fi
}

run_installer() {  # run_installer [OPTION...]
  local status=0
  wine "$installer" /S "$@" </dev/null >/dev/null 2>&1 || status=$?
  check "the silent installer ${*:+$* }exits with 0 (got $status)" [ "$status" -eq 0 ]
}

# The sides of each icon group in a program, e.g. "16 20 24 32 40 48 64 256png".
all_icon_sizes() { [ "$(python3 "$here/pe_resources.py" icons "$1")" = "16 20 24 32 40 48 64 256png" ]; }
# A Windows path as this prefix's folder on the Unix side.
unix_path() { winepath -u "$1" 2>/dev/null | tr -d '\r'; }
windows_variable() { wine cmd /c echo "%$1%" </dev/null 2>/dev/null | tr -d '\r'; }

# --- A display and a booted prefix of our own ---------------------------------
step "booting a Wine prefix"
start_virtual_display 1024x768
wineboot -i >/dev/null 2>&1
wineserver -w
# One wineserver for the whole run: launches right after one another stay reliable.
wineserver -p
wine cmd /c exit </dev/null >/dev/null 2>&1 || true

# --- Where a per-user install goes --------------------------------------------
user_programs="$(windows_variable LOCALAPPDATA)\Programs\Tavorin"
user_dir=$(unix_path "$user_programs")
user_exe="$user_programs\tavorin.exe"
user_uninstaller="$user_programs\uninstall.exe"
user_shortcut="$(unix_path "$(windows_variable APPDATA)")/Microsoft/Windows/Start Menu/Programs/Tavorin.lnk"
user_uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavorin'
[ -n "$user_dir" ] && [ "${user_programs:1:1}" = ":" ] || fail "no per-user folder: '$user_programs'"

# --- Per user: install interactively ------------------------------------------------
check "the installer asks Windows for no elevation (asInvoker)" eval \
  'python3 "$here/pe_resources.py" manifest "$installer" | grep -q "requestedExecutionLevel level=\"asInvoker\""'
check "the installer's icon has all eight sizes" all_icon_sizes "$installer"
company() { [ "$(python3 "$here/pe_resources.py" company "$1")" = "$vendor" ]; }
check "the installer's CompanyName is the Publisher, $vendor" company "$installer"
check "tavorin.exe's CompanyName is the Publisher too" company "$built"
step "installing interactively, Enter on every page (licence, for me alone, folder, finish)"
wine "$installer" </dev/null >/dev/null 2>&1 &
# Judged by its window, not by the process that started it: Wine may hand the program
# to another process.
setup_shown() { [ -n "$(xdotool search --name '^Tavorin Setup' 2>/dev/null)" ]; }
# Enter presses each page's default button: Install, then Finish with its "Start Tavorin"
# ticked. Pressed until the installer's window has gone, whatever page it shows.
enter_until_closed() {
  setup_shown || return 0
  xdotool key Return >/dev/null 2>&1 || true
  return 1
}
check "the interactive installer shows its first page" within 60 setup_shown
check "Enter on every page ends it" within 90 enter_until_closed
check "its finish page started the clock" within 30 clock_shown
wine "$probe" close TavorinClock </dev/null >/dev/null 2>&1 || true
check "the clock ends again" within 15 clock_gone
check "it installed into the user's own programs folder" [ -f "$user_dir/tavorin.exe" ]

# --- Per user: upgrade silently, then uninstall ----------------------------------------
step "upgrading the per-user install silently"
reg_add "$settings_key\Settings" Left 100
run_installer
check "tavorin.exe is in the user's programs folder" [ -f "$user_dir/tavorin.exe" ]
check "the installed tavorin.exe is the one built" \
  "$here/same_program.sh" "$objcopy" "$built" "$user_dir/tavorin.exe"
check "the installed tavorin.exe's icon has all eight sizes" all_icon_sizes "$user_dir/tavorin.exe"
check "the uninstaller's icon has all eight sizes" all_icon_sizes "$user_dir/uninstall.exe"
check "the licence is installed beside it" [ -f "$user_dir/LICENSE.txt" ]
check "a Start-menu shortcut for this user" [ -f "$user_shortcut" ]
check "the shortcut's key is Ctrl+Alt+T" shortcut_key_is "$user_shortcut" "54 06"
check "the upgrade kept the user's settings" value_is "$settings_key\Settings" Left 100
check "Apps & features, for this user: DisplayVersion $version" \
  value_is "$user_uninstall_key" DisplayVersion "$version"
check "Apps & features, for this user: Publisher" value_is "$user_uninstall_key" Publisher "$vendor"
check "Apps & features, for this user: UninstallString" \
  value_is "$user_uninstall_key" UninstallString "\"$user_uninstaller\""
check "nothing under Program Files" [ ! -e "$install_dir" ]
check "no machine-wide Apps & features entry" lacks_key "$uninstall_key"
check "no shortcut for all users" [ ! -e "$shortcut" ]

step "uninstalling the per-user install silently"
reg_add "$user_run" Tavorin "\"$user_exe\""
approved_off "$user_approved" Tavorin
status=0
wine "$user_uninstaller" /S </dev/null >/dev/null 2>&1 || status=$?
check "the per-user uninstaller exits with 0 (got $status)" [ "$status" -eq 0 ]
check "the user's programs folder for Tavorin is gone" within 30 eval '[ ! -e "$user_dir" ]'
check "the user's shortcut is gone" within 10 eval '[ ! -e "$user_shortcut" ]'
check "the user's Apps & features entry is gone" within 10 lacks_key "$user_uninstall_key"
check "the user's settings, Run value and switch are gone" within 10 eval \
  'lacks_key "$settings_key" && lacks_value "$user_run" Tavorin && lacks_value "$user_approved" Tavorin'

# --- Per machine, as an administrator chooses ------------------------------------------
step "installing silently for everyone (/AllUsers)"
run_installer /AllUsers
# Nothing was running: nothing is started.
check "no clock starts after an install that ended none" eval '! within 5 clock_shown'
check "tavorin.exe is under Program Files" [ -f "$install_dir/tavorin.exe" ]
check "the uninstaller is under Program Files" [ -f "$install_dir/uninstall.exe" ]
check "the installed tavorin.exe is the one built" \
  "$here/same_program.sh" "$objcopy" "$built" "$install_dir/tavorin.exe"
check "a Start-menu shortcut for all users" [ -f "$shortcut" ]
check "Apps & features: DisplayName" value_is "$uninstall_key" DisplayName Tavorin
check "Apps & features: DisplayVersion $version" value_is "$uninstall_key" DisplayVersion "$version"
check "Apps & features: Publisher" value_is "$uninstall_key" Publisher "$vendor"
check "Apps & features: DisplayIcon" value_is "$uninstall_key" DisplayIcon "$installed_exe,0"
check "Apps & features: UninstallString" \
  value_is "$uninstall_key" UninstallString "\"C:\\Program Files\\Tavorin\\uninstall.exe\""
check "Apps & features: QuietUninstallString" \
  value_is "$uninstall_key" QuietUninstallString "\"C:\\Program Files\\Tavorin\\uninstall.exe\" /S"

check "nothing in the user's programs folder" [ ! -e "$user_dir" ]

step "starting the installed clock"
reg_add "$settings_key\Settings" Left 1500
start_clock

# --- Upgrade over the running clock: without /AllUsers, it stays per machine -----------
step "installing again while the clock runs"
first_clock=$clock_pid
run_installer
check "the installer ended the running clock" within 15 ended "$first_clock"
check "the upgrade kept the user's settings" value_is "$settings_key\Settings" Left 1500
check "the upgrade stayed per machine" eval '[ ! -e "$user_dir" ] && lacks_key "$user_uninstall_key"' 
check "tavorin.exe is still installed" [ -f "$install_dir/tavorin.exe" ]
clock_pid=
check "the installer started the ended clock again" within 30 restarted_clock
check "the clock runs from the installed file" \
  eval 'tr "\0" " " <"/proc/$clock_pid/cmdline" | grep -qiF "Program Files\\Tavorin\\tavorin.exe"'
[ -n "$clock_pid" ] || start_clock

# --- Uninstall ----------------------------------------------------------------------
step "uninstalling silently, with the clock running and all it can write in place"
reg_add "$settings_key\\Settings" Left 1500
reg_add "$machine_run" Tavorin "\"$installed_exe\""
reg_add "$user_run" Tavorin "\"$installed_exe\""
reg_add "$machine_run" Neighbour 'C:\other.exe'
reg_add "$user_run" Neighbour 'C:\other.exe'
approved_off "$machine_approved" Tavorin
approved_off "$user_approved" Tavorin
approved_off "$user_approved" Neighbour
# Another signed-in user's hive: the elevated uninstaller's HKCU is not theirs.
other_user='HKU\.Default\Software'
reg_add "$other_user\Tavorin\Settings" Left 3000
reg_add "$other_user\Microsoft\Windows\CurrentVersion\Run" Tavorin "\"$installed_exe\""
reg_add "$other_user\Microsoft\Windows\CurrentVersion\Run" Neighbour 'C:\other.exe'
other_approved="$other_user\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run"
approved_off "$other_approved" Tavorin
check "before: the clock runs" running "$clock_pid"
check "before: the settings and both Run values are there" eval \
  'has_value "$settings_key\\Settings" Left && has_value "$machine_run" Tavorin &&
   has_value "$user_run" Tavorin'

status=0
wine "$uninstaller" /S </dev/null >/dev/null 2>&1 || status=$?
check "the silent uninstaller exits with 0 (got $status)" [ "$status" -eq 0 ]
# The uninstaller goes on in a copy of itself after it returns: wait for its results.
check "the uninstaller ended the running clock" within 20 ended "$clock_pid"
check "no clock window is left" within 10 clock_gone
check "the install folder is gone" within 30 eval '[ ! -e "$install_dir" ]'
check "the Start-menu shortcut is gone" within 10 eval '[ ! -e "$shortcut" ]'
check "the Apps & features entry is gone" within 10 lacks_key "$uninstall_key"
check "the settings key is gone" within 10 lacks_key "$settings_key"
check "the machine-wide Run value is gone" within 10 lacks_value "$machine_run" Tavorin
check "the per-user Run value is gone" within 10 lacks_value "$user_run" Tavorin
check "another loaded user's settings key is gone" within 10 lacks_key "$other_user\Tavorin"
check "another loaded user's Run value is gone" within 10 \
  lacks_value "$other_user\Microsoft\Windows\CurrentVersion\Run" Tavorin
check "Task Manager's switches for Tavorin are gone" within 10 eval \
  'lacks_value "$machine_approved" Tavorin && lacks_value "$user_approved" Tavorin &&
   lacks_value "$other_user\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run" Tavorin'
check "another program's switch is kept" has_value "$user_approved" Neighbour
check "other programs' Run values are kept" eval \
  'has_value "$machine_run" Neighbour && has_value "$user_run" Neighbour &&
   has_value "$other_user\Microsoft\Windows\CurrentVersion\Run" Neighbour'
leftovers=$(find "$drive_c" -iname '*tavorin*' 2>/dev/null || true)
check "no file named after Tavorin is left on drive C:" [ -z "$leftovers" ]
[ -z "$leftovers" ] || echo "$leftovers" | sed 's/^/    /'

step "done"
if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
