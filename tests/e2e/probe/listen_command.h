// listen <seconds>: a window of the test's own that holds the focus, as the user's work
// does, and an assistive client that hears WinEvents from other processes (out of
// context) while the test works the clock. One line per event as it arrives.
#pragma once

namespace probe {

// Prints holder=<hwnd> once its window is the foreground window and the hook is set,
// then until `seconds` have passed:
//   foreground=<class of the foreground window>   whenever it changes
//   event=<focus|state|name|show|hide> class=<window class> object=<id> child=<id>
//     role=<role> state=<hex> name=<text>       for the events of other processes' windows
int ListenCommand(int seconds);

}  // namespace probe
