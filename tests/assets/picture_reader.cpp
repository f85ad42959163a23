/*
 * Turns BMP and ICO files into pixel arrays stored from the top row down, and throws at the first
 * field or size that is not as demanded. ReadBmp and ReadIco load the whole file and wrap it in a
 * ByteView, which checks the bounds of each read and names the file in its errors. Headers and
 * total size are checked before pixels are decoded. The 24-bit BMP and the icon share
 * ReadInfoHeader and ReadRows, while an 8-bit BMP goes through ReadPalettedBmp.
 */
#include "picture_reader.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace tavorin::asset_tests {

namespace {

constexpr std::size_t kBmpFileHeader = 14;
constexpr std::size_t kInfoHeader = 40;

class ByteView {
 public:
  ByteView(const std::vector<std::uint8_t>& bytes, std::string name)
      : bytes_(bytes), name_(std::move(name)) {}

  std::uint32_t U8(std::size_t at) const { return Byte(at); }
  // Little-endian, low byte first: 0x34 0x12 gives 0x34 | 0x1200 = 0x1234. Bytes are widened to
  // unsigned 32 bits beforehand, so no shift reaches a sign bit.
  std::uint32_t U16(std::size_t at) const { return Byte(at) | Byte(at + 1) << 8; }
  std::uint32_t U32(std::size_t at) const { return U16(at) | U16(at + 2) << 16; }
  // Width and height are signed in the header. Reading them as such lets a negative height, which
  // marks a top-down bitmap, fail the check for positive size.
  std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
  std::size_t size() const { return bytes_.size(); }

  void Expect(bool condition, const std::string& what) const {
    if (!condition) {
      throw std::runtime_error(name_ + ": " + what);
    }
  }

 private:
  // The number readers all end up here, so a file cut short throws instead of being read past its
  // end.
  std::uint32_t Byte(std::size_t at) const {
    Expect(at < bytes_.size(), "truncated");
    return bytes_[at];
  }

  // Not a copy: the vector has to outlive the view, as the local one in ReadBmp and ReadIco does.
  const std::vector<std::uint8_t>& bytes_;
  std::string name_;
};

// Bytes per row, rounded up to a multiple of 4. Width 5 needs 15 bytes, and (15 + 3) / 4 * 4 = 16.
int Stride24(int width) { return (width * 3 + 3) / 4 * 4; }

// Checks a BITMAPINFOHEADER at `at` and returns the declared width and height.
std::pair<int, int> ReadInfoHeader(const ByteView& in, std::size_t at) {
  // Offsets count from the header's start, which is byte 14 in a BMP and byte 22 in an icon.
  in.Expect(in.U32(at) == kInfoHeader, "header is not a BITMAPINFOHEADER");
  in.Expect(in.U16(at + 12) == 1, "planes is not 1");
  in.Expect(in.U16(at + 14) == 24, "not 24 bits per pixel");
  in.Expect(in.U32(at + 16) == 0, "compressed");
  in.Expect(in.U32(at + 32) == 0, "has a palette");
  const int width = in.I32(at + 4);
  const int height = in.I32(at + 8);
  in.Expect(width > 0 && height > 0, "not a bottom-up picture of positive size");
  return {width, height};
}

// Expects `at` to be the first byte of the bottom row, and the caller to have checked that all
// rows fit the file.
Picture ReadRows(const ByteView& in, std::size_t at, int width, int height) {
  Picture picture{width, height, std::vector<Pixel>(static_cast<std::size_t>(width * height))};
  const int stride = Stride24(width);
  for (int row = 0; row < height; ++row) {
    const std::size_t line = at + static_cast<std::size_t>(row * stride);
    const int y = height - 1 - row;  // stored bottom-up
    for (int x = 0; x < width; ++x) {
      const std::size_t p = line + static_cast<std::size_t>(x * 3);
      // The file stores blue, green, red, so the third byte is taken first to give red, green,
      // blue.
      picture.pixels[static_cast<std::size_t>(y * width + x)] = {
          static_cast<std::uint8_t>(in.U8(p + 2)), static_cast<std::uint8_t>(in.U8(p + 1)),
          static_cast<std::uint8_t>(in.U8(p))};
    }
    // At width 5 this is the single byte 15; at widths divisible by 4 there is no padding and the
    // loop does not run.
    for (int pad = width * 3; pad < stride; ++pad) {
      in.Expect(in.U8(line + static_cast<std::size_t>(pad)) == 0, "row padding is not zero");
    }
  }
  return picture;
}

}  // namespace

// Binary mode and the stream buffer iterators keep every byte, with no newline translation or
// skipped whitespace. An empty file gives an empty vector, which the first ByteView read then
// reports as truncated.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    throw std::runtime_error("cannot open " + path.string());
  }
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// An 8-bit bitmap: a palette of `colours` entries after the header, one index per pixel.
Picture ReadPalettedBmp(const ByteView& in) {
  constexpr std::size_t at = kBmpFileHeader;
  in.Expect(in.U32(at) == kInfoHeader, "header is not a BITMAPINFOHEADER");
  in.Expect(in.U16(at + 12) == 1, "planes is not 1");
  in.Expect(in.U32(at + 16) == 0, "compressed");
  const int width = in.I32(at + 4);
  const int height = in.I32(at + 8);
  in.Expect(width > 0 && height > 0, "not a bottom-up picture of positive size");
  const std::uint32_t colours = in.U32(at + 32);
  // Zero is refused too, although the format lets it stand for a full palette. The upper limit
  // also keeps 4 * colours small in the offset below.
  in.Expect(colours > 0 && colours <= 256, "palette size out of range");
  const std::size_t palette = kBmpFileHeader + kInfoHeader;
  // Palette entries take 4 bytes each, so 256 colours put the pixels at 54 + 1024 = 1078.
  const std::size_t pixel_offset = palette + 4 * colours;
  in.Expect(in.U32(10) == pixel_offset, "pixels do not follow the palette");
  const int stride = (width + 3) / 4 * 4;
  in.Expect(in.size() == pixel_offset + static_cast<std::size_t>(stride * height),
            "pixel data size is wrong");
  Picture picture{width, height, std::vector<Pixel>(static_cast<std::size_t>(width * height))};
  for (int row = 0; row < height; ++row) {
    const std::size_t line = pixel_offset + static_cast<std::size_t>(row * stride);
    const int y = height - 1 - row;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t index = in.U8(line + static_cast<std::size_t>(x));
      // Must come before the lookup: a larger index would take pixel data for a colour.
      in.Expect(index < colours, "pixel outside the palette");
      // Index 2 is found at 54 + 8 = 62, as blue, green, red and a fourth byte that is not read.
      const std::size_t entry = palette + 4 * index;
      picture.pixels[static_cast<std::size_t>(y * width + x)] = {
          static_cast<std::uint8_t>(in.U8(entry + 2)), static_cast<std::uint8_t>(in.U8(entry + 1)),
          static_cast<std::uint8_t>(in.U8(entry))};
    }
  }
  return picture;
}

Picture ReadBmp(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  const ByteView in(bytes, path.filename().string());
  in.Expect(in.U8(0) == 'B' && in.U8(1) == 'M', "no BM signature");
  in.Expect(in.U32(2) == in.size(), "file size field disagrees with the file");
  // The bits per pixel field. Any depth other than 8 carries on below, where ReadInfoHeader
  // accepts 24 alone.
  if (in.U16(kBmpFileHeader + 14) == 8) {
    return ReadPalettedBmp(in);
  }
  const std::uint32_t pixel_offset = in.U32(10);
  in.Expect(pixel_offset == kBmpFileHeader + kInfoHeader, "pixels do not follow the header");
  const auto [width, height] = ReadInfoHeader(in, kBmpFileHeader);
  // An exact match, so trailing bytes fail as well. A 5 by 2 picture must be 54 + 16 * 2 = 86
  // bytes long.
  in.Expect(in.size() == pixel_offset + static_cast<std::size_t>(Stride24(width) * height),
            "pixel data size is wrong");
  return ReadRows(in, pixel_offset, width, height);
}

IconFile ReadIco(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  const ByteView in(bytes, path.filename().string());
  in.Expect(in.U16(0) == 0 && in.U16(2) == 1, "not an icon file");
  in.Expect(in.U16(4) == 1, "not exactly one image");
  // One byte cannot hold 256, so the directory writes that size as 0.
  const std::uint32_t entry_width = in.U8(6) == 0 ? 256 : in.U8(6);
  const std::uint32_t entry_height = in.U8(7) == 0 ? 256 : in.U8(7);
  in.Expect(in.U16(10) == 1 && in.U16(12) == 24, "directory entry is not 24-bit");
  const std::uint32_t image_size = in.U32(14);
  const std::uint32_t image_offset = in.U32(18);
  // The 6-byte file header and one 16-byte directory entry end at 22, where the image has to start
  // and then run to the end of the file.
  in.Expect(image_offset == 22 && image_offset + image_size == in.size(),
            "directory entry does not describe the one image");
  // An icon's header counts the colour rows and the mask rows together, so a 32 pixel icon
  // declares a height of 64.
  const auto [width, doubled_height] = ReadInfoHeader(in, image_offset);
  in.Expect(static_cast<std::uint32_t>(width) == entry_width &&
                static_cast<std::uint32_t>(doubled_height) == entry_height * 2,
            "image height is not twice the icon height");
  const int height = doubled_height / 2;
  const std::size_t colour_at = image_offset + kInfoHeader;
  const std::size_t mask_at = colour_at + static_cast<std::size_t>(Stride24(width) * height);
  // The mask has one bit per pixel and rows padded to 32 bits: width 48 gives 79 / 32 * 4 = 8
  // bytes.
  const int mask_stride = (width + 31) / 32 * 4;
  in.Expect(mask_at + static_cast<std::size_t>(mask_stride * height) == in.size(),
            "colour plus mask do not fill the image");

  IconFile icon{ReadRows(in, colour_at, width, height),
                std::vector<bool>(static_cast<std::size_t>(width * height))};
  for (int row = 0; row < height; ++row) {
    const int y = height - 1 - row;
    for (int x = 0; x < width; ++x) {
      // Mask rows are stored bottom-up like the colours, with the leftmost pixel in the highest
      // bit. Pixel x = 10 is in byte 1 under 0x80 >> 2 = 0x20, and a set bit means transparent.
      const std::uint32_t byte =
          in.U8(mask_at + static_cast<std::size_t>(row * mask_stride + x / 8));
      icon.transparent[static_cast<std::size_t>(y * width + x)] = (byte & (0x80U >> (x % 8))) != 0;
    }
  }
  return icon;
}

}  // namespace tavorin::asset_tests
