// The clock's one use of the session bus is accessibility (Qt's AT-SPI bridge), and
// only when a session already has a bus.
#pragma once

namespace tavorin::posix {

// With no session bus to find, libdbus's last resort is X11 autolaunch: it starts
// `dbus-launch` and a `dbus-daemon` that outlive the clock. Where libdbus would find
// no bus (DBUS_SESSION_BUS_ADDRESS unset and no user bus at $XDG_RUNTIME_DIR/bus), this
// sets DBUS_SESSION_BUS_ADDRESS to `disabled:`, which no transport accepts, so the
// connection fails at once. Call it before any thread starts. Returns true when it did.
bool TurnOffSessionBusAutolaunch();

}  // namespace tavorin::posix
