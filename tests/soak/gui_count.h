// GDI and USER object counts of the clock's process, from the benchmark's
// cross-built counter (Wine's GetGuiResources is a stub that answers 0).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "harness/wine_prefix.h"

namespace tavorin::soak {

struct GuiCounts {
  long gdi = -1;
  long user = -1;
  std::string source;  // how the counter got them

  friend bool operator==(const GuiCounts& a, const GuiCounts& b) {
    return a.gdi == b.gdi && a.user == b.user;
  }
};

std::string ToString(const GuiCounts& counts);

// The counts of the process owning a window of `windowClass`; nothing when the
// counter could not tell.
std::optional<GuiCounts> CountGuiObjects(e2e::WinePrefix& prefix,
                                         const std::filesystem::path& counter,
                                         const std::string& windowClass);

}  // namespace tavorin::soak
