# Sourced, not run: a private Xvfb display for a script's own windows.
#   start_virtual_display WIDTHxHEIGHT   starts Xvfb on a free display and exports DISPLAY
#   stop_virtual_display                 stops it (safe to call when none was started)

virtual_display_pid=''

start_virtual_display() {
  local ready display
  exec {ready}<> <(:)
  # -displayfd: Xvfb picks a free display and writes its number once it accepts clients.
  # -noreset: while the server resets after its last client has left, it turns new clients
  # away.
  Xvfb -displayfd "$ready" -screen 0 "$1x24" -nolisten tcp -noreset >/dev/null 2>&1 &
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
