// The clock icon as X knows it: 32-bit ARGB pixels, alpha 0 where the icon's
// mask makes it transparent, to compare with what Wine hands on to X.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "support/image.h"

namespace tavorin::support {

struct IconPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;  // row by row from the top

  // Same transparency everywhere, and the same colour wherever it is opaque.
  [[nodiscard]] bool LooksLike(const IconPixels& other) const;
};

// The picture of an .ico file as ARGB pixels; nothing when it is not `size` x `size`.
std::optional<IconPixels> ReadIcoPixels(const std::filesystem::path& path, int size);

}  // namespace tavorin::support
