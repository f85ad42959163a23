#include "support/image.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace tavorin::support {

namespace {

constexpr std::size_t kBmpFileHeader = 14;
constexpr std::size_t kInfoHeader = 40;

class ByteView {
 public:
  ByteView(const std::vector<std::uint8_t>& bytes, std::string name)
      : bytes_(bytes), name_(std::move(name)) {}

  [[nodiscard]] std::uint32_t U8(std::size_t at) const { return Byte(at); }
  [[nodiscard]] std::uint32_t U16(std::size_t at) const { return Byte(at) | Byte(at + 1) << 8; }
  [[nodiscard]] std::uint32_t U32(std::size_t at) const { return U16(at) | U16(at + 2) << 16; }
  [[nodiscard]] std::int32_t I32(std::size_t at) const {
    return static_cast<std::int32_t>(U32(at));
  }
  [[nodiscard]] std::size_t size() const { return bytes_.size(); }

  void Expect(bool condition, const std::string& what) const {
    if (!condition) {
      throw std::runtime_error(name_ + ": " + what);
    }
  }

 private:
  [[nodiscard]] std::uint32_t Byte(std::size_t at) const {
    Expect(at < bytes_.size(), "truncated");
    return bytes_[at];
  }

  const std::vector<std::uint8_t>& bytes_;
  std::string name_;
};

// The width and height the BITMAPINFOHEADER at `at` declares.
std::pair<int, int> ReadSize(const ByteView& in, std::size_t at) {
  in.Expect(in.U32(at) == kInfoHeader, "header is not a BITMAPINFOHEADER");
  in.Expect(in.U16(at + 12) == 1, "planes is not 1");
  in.Expect(in.U32(at + 16) == 0, "compressed");
  const int width = in.I32(at + 4);
  const int height = in.I32(at + 8);
  in.Expect(width > 0 && height > 0, "not a bottom-up picture of positive size");
  return {width, height};
}

int Stride24(int width) { return (width * 3 + 3) / 4 * 4; }

// A 24-bit BITMAPINFOHEADER at `at`: its width and height.
std::pair<int, int> ReadSize24(const ByteView& in, std::size_t at) {
  const auto size = ReadSize(in, at);
  in.Expect(in.U16(at + 14) == 24, "not 24 bits per pixel");
  in.Expect(in.U32(at + 32) == 0, "has a palette");
  return size;
}

// `height` rows of 24-bit pixels from `pixels` on, bottom-up.
Image ReadRows24(const ByteView& in, std::size_t pixels, int width, int height) {
  const int stride = Stride24(width);
  Image image(width, height);
  for (int row = 0; row < height; ++row) {
    const std::size_t line = pixels + static_cast<std::size_t>(row * stride);
    const int y = height - 1 - row;  // stored bottom-up
    for (int x = 0; x < width; ++x) {
      const std::size_t p = line + static_cast<std::size_t>(x * 3);  // blue, green, red
      image.Set(x, y,
                {static_cast<std::uint8_t>(in.U8(p + 2)), static_cast<std::uint8_t>(in.U8(p + 1)),
                 static_cast<std::uint8_t>(in.U8(p))});
    }
    for (int pad = width * 3; pad < stride; ++pad) {
      in.Expect(in.U8(line + static_cast<std::size_t>(pad)) == 0, "row padding is not zero");
    }
  }
  return image;
}

Image Read24(const ByteView& in) {
  const std::uint32_t pixels = in.U32(10);
  in.Expect(pixels == kBmpFileHeader + kInfoHeader, "pixels do not follow the header");
  const auto [width, height] = ReadSize24(in, kBmpFileHeader);
  in.Expect(in.size() == pixels + static_cast<std::size_t>(Stride24(width) * height),
            "pixel data size is wrong");
  return ReadRows24(in, pixels, width, height);
}

// An 8-bit bitmap: a palette of `colours` entries after the header, one index per pixel.
Image Read8(const ByteView& in) {
  const auto [width, height] = ReadSize(in, kBmpFileHeader);
  const std::uint32_t colours = in.U32(kBmpFileHeader + 32);
  in.Expect(colours > 0 && colours <= 256, "palette size out of range");
  const std::size_t palette = kBmpFileHeader + kInfoHeader;
  const std::size_t pixels = palette + std::size_t{4} * colours;
  in.Expect(in.U32(10) == pixels, "pixels do not follow the palette");
  const int stride = (width + 3) / 4 * 4;
  in.Expect(in.size() == pixels + static_cast<std::size_t>(stride * height),
            "pixel data size is wrong");
  Image image(width, height);
  for (int row = 0; row < height; ++row) {
    const std::size_t line = pixels + static_cast<std::size_t>(row * stride);
    const int y = height - 1 - row;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t index = in.U8(line + static_cast<std::size_t>(x));
      in.Expect(index < colours, "pixel outside the palette");
      const std::size_t entry = palette + std::size_t{4} * index;
      image.Set(
          x, y,
          {static_cast<std::uint8_t>(in.U8(entry + 2)), static_cast<std::uint8_t>(in.U8(entry + 1)),
           static_cast<std::uint8_t>(in.U8(entry))});
    }
  }
  return image;
}

}  // namespace

Image Image::Crop(const Rect& area) const {
  Image part(area.width, area.height);
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      part.Set(x, y, At(area.x + x, area.y + y));
    }
  }
  return part;
}

bool ShowsPicture(const Image& screen, int x, int y, const Image& picture) {
  if (!screen.Contains(x, y) || !screen.Contains(x + picture.width - 1, y + picture.height - 1)) {
    return false;
  }
  for (int row = 0; row < picture.height; ++row) {
    for (int column = 0; column < picture.width; ++column) {
      const Rgb expected = picture.At(column, row);
      if (expected != kWhite && screen.At(x + column, y + row) != expected) {
        return false;
      }
    }
  }
  return true;
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    throw std::runtime_error("cannot open " + path.string());
  }
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

Image ReadBmp(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  const ByteView in(bytes, path.filename().string());
  in.Expect(in.U8(0) == 'B' && in.U8(1) == 'M', "no BM signature");
  in.Expect(in.U32(2) == in.size(), "file size field disagrees with the file");
  return in.U16(kBmpFileHeader + 14) == 8 ? Read8(in) : Read24(in);
}

IconFile ReadIco(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  const ByteView in(bytes, path.filename().string());
  in.Expect(in.U16(0) == 0 && in.U16(2) == 1, "not an icon file");
  in.Expect(in.U16(4) == 1, "not exactly one image");
  const std::uint32_t entryWidth = in.U8(6) == 0 ? 256 : in.U8(6);
  const std::uint32_t entryHeight = in.U8(7) == 0 ? 256 : in.U8(7);
  in.Expect(in.U16(10) == 1 && in.U16(12) == 24, "directory entry is not 24-bit");
  const std::uint32_t imageSize = in.U32(14);
  const std::uint32_t imageOffset = in.U32(18);
  in.Expect(imageOffset == 22 && imageOffset + imageSize == in.size(),
            "directory entry does not describe the one image");
  const auto [width, doubledHeight] = ReadSize24(in, imageOffset);
  in.Expect(static_cast<std::uint32_t>(width) == entryWidth &&
                static_cast<std::uint32_t>(doubledHeight) == entryHeight * 2,
            "image height is not twice the icon height");
  const int height = doubledHeight / 2;
  const std::size_t colourAt = imageOffset + kInfoHeader;
  const std::size_t maskAt = colourAt + static_cast<std::size_t>(Stride24(width) * height);
  const int maskStride = (width + 31) / 32 * 4;
  in.Expect(maskAt + static_cast<std::size_t>(maskStride * height) == in.size(),
            "colour plus mask do not fill the image");

  IconFile icon{ReadRows24(in, colourAt, width, height),
                std::vector<bool>(static_cast<std::size_t>(width * height))};
  for (int row = 0; row < height; ++row) {
    const int y = height - 1 - row;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t byte = in.U8(maskAt + static_cast<std::size_t>(row * maskStride + x / 8));
      icon.transparent[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width)) +
                       static_cast<std::size_t>(x)] = (byte & (0x80U >> (x % 8))) != 0;
    }
  }
  return icon;
}

void WritePpm(const Image& image, const std::filesystem::path& path) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << image.width << " " << image.height << "\n255\n";
  for (const Rgb& pixel : image.pixels) {
    out.put(static_cast<char>(pixel.r))
        .put(static_cast<char>(pixel.g))
        .put(static_cast<char>(pixel.b));
  }
}

}  // namespace tavorin::support
