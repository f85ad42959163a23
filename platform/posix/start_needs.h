// What a clock needs of the system to start, checked before anything is built: a
// start that cannot have it ends at once and says why, instead of hanging or being
// aborted deep inside a library (GLib ends the process when it gets no descriptor for
// its event loop; Qt waits for ever on an X reader thread it could not start).
#pragma once

#include <string>

namespace tavorin::posix {

// Descriptors a clock holds at once: about 15 at rest, more while it starts (the X
// connection, its event loops' pipes, the fonts, the watchers), with room to spare.
inline constexpr unsigned long kFilesNeeded = 64;
// Address space a start takes: about 107 MiB as measured on Debian 12 with Qt 6.4,
// with half again for other fonts, libraries and locales.
inline constexpr unsigned long kAddressSpaceNeeded = 160UL * 1024 * 1024;

// Raises this process's soft limits up to what a clock needs where the hard limits
// allow; what it still lacks in plain words, or empty when it has what it needs.
std::string WhyTooLittleToStart();

}  // namespace tavorin::posix
