/*
 * Takes the picture of one size out of an .ico file as ARGB pixels, and compares two such pictures
 * by what is opaque in them.
 */
#include "support/icon_file.h"

#include <algorithm>

namespace tavorin::support {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000;

}  // namespace

bool IconPixels::LooksLike(const IconPixels& other) const {
  if (width != other.width || height != other.height || argb.size() != other.argb.size()) {
    return false;
  }
  for (size_t i = 0; i < argb.size(); ++i) {
    // Only alpha 255 is opaque here; a partial alpha counts as transparent, and its colour is not
    // compared.
    const bool opaque = (argb[i] & kOpaque) == kOpaque;
    if (opaque != ((other.argb[i] & kOpaque) == kOpaque) || (opaque && argb[i] != other.argb[i])) {
      return false;
    }
  }
  return true;
}

std::optional<IconPixels> ReadIcoPixels(const std::filesystem::path& path, int size) {
  const std::vector<IconFile> pictures = ReadIcoPictures(path);
  // Width alone decides, because ReadIcoPictures throws on a picture that is not square.
  const auto found = std::find_if(pictures.begin(), pictures.end(),
                                  [&](const IconFile& icon) { return icon.colour.width == size; });
  if (found == pictures.end()) {
    return std::nullopt;
  }
  const IconFile& icon = *found;
  IconPixels pixels{size, size, {}};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Rgb c = icon.colour.At(x, y);
      const std::uint32_t colour =
          static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
      // Alpha becomes 0 or 255, so a partial alpha in the file is not kept.
      pixels.argb.push_back(icon.IsTransparent(x, y) ? colour : colour | kOpaque);
    }
  }
  return pixels;
}

}  // namespace tavorin::support
