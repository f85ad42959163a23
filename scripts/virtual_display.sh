# Sourced, not run: a private Xvfb display, the one way every script starts one (the C++ tests
# have theirs in tests/support/xvfb_display.cpp, started alike).
#   start_virtual_display WIDTHxHEIGHT [XVFB-OPTION...]
#                         starts Xvfb on a free display, exports DISPLAY and keeps its process
#                         id in virtual_display_pid (copy both to keep several displays)
#   stop_virtual_display  stops the last one started (safe to call when none was)

virtual_display_pid=''

start_virtual_display() {
  local size=$1 ready display
  shift
  exec {ready}<> <(:)
  # -displayfd: Xvfb picks a free display and writes its number once it accepts clients.
  # -noreset: a server resetting after its last client has left turns new clients away (a Wine
  # program then starts without its display driver) and drops the root's properties and RandR
  # monitors; without a reset the display stays as it was set up until it is stopped.
  Xvfb -displayfd "$ready" -screen 0 "${size}x24" -nolisten tcp -noreset "$@" >/dev/null 2>&1 &
  virtual_display_pid=$!
  if ! read -r -t 30 -u "$ready" display; then
    exec {ready}>&-
    echo "Xvfb did not start" >&2
    return 1
  fi
  exec {ready}>&-
  export DISPLAY=":$display"
}

stop_virtual_display() {
  [ -n "$virtual_display_pid" ] || return 0
  kill "$virtual_display_pid" 2>/dev/null || true
  wait "$virtual_display_pid" 2>/dev/null || true
  virtual_display_pid=''
}
