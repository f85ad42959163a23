// The clock icon as Windows and X know it: 32-bit ARGB pixels, alpha 0 where
// the icon's mask makes it transparent.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace tavorin::e2e {

struct IconPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;  // row by row from the top

  // Same transparency everywhere, and the same colour wherever it is opaque.
  [[nodiscard]] bool LooksLike(const IconPixels& other) const;
};

// The `size` x `size` picture of an .ico file of uncompressed 24-bit images
// with masks; nothing when the file has none of that size.
std::optional<IconPixels> ReadIco(const std::filesystem::path& path, int size);

}  // namespace tavorin::e2e
