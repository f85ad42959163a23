/*
 * Reads BMP and ICO files into pictures in memory, finds a picture at a place on a screenshot, and
 * writes screenshots out as PPM. The readers accept one narrow form of each format and throw,
 * naming the file, on anything else. ReadBmp chooses between Read8 and Read24 by colour depth.
 * ReadIcoPictures walks the icon's directory and hands each picture to ReadPng or ReadDib32, which
 * both fill an IconFile through SetPixel.
 */
#include "support/image.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace tavorin::support {

namespace {

constexpr std::size_t kBmpFileHeader = 14;
constexpr std::size_t kInfoHeader = 40;

// Bounds-checked little-endian reads over a file's bytes, with the name that starts each error
// message. It keeps a reference to the bytes, so the vector must outlive the view.
class ByteView {
 public:
  ByteView(const std::vector<std::uint8_t>& bytes, std::string name)
      : bytes_(bytes), name_(std::move(name)) {}

  [[nodiscard]] std::uint32_t U8(std::size_t at) const { return Byte(at); }
  // Low byte first: the bytes 0x28 0x01 give 0x0128, which is 296.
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
    // Wider reads come through here byte by byte, so a field cut off by the end of the data throws
    // too.
    Expect(at < bytes_.size(), "truncated");
    return bytes_[at];
  }

  const std::vector<std::uint8_t>& bytes_;
  std::string name_;
};

// The width and height the BITMAPINFOHEADER at `at` declares.
std::pair<int, int> ReadSize(const ByteView& in, std::size_t at) {
  // Offsets count from the start of the header: width at 4, height at 8, planes at 12, bits per
  // pixel at 14, compression at 16, palette size at 32.
  in.Expect(in.U32(at) == kInfoHeader, "header is not a BITMAPINFOHEADER");
  in.Expect(in.U16(at + 12) == 1, "planes is not 1");
  in.Expect(in.U32(at + 16) == 0, "compressed");
  const int width = in.I32(at + 4);
  const int height = in.I32(at + 8);
  // A negative height marks a bitmap stored top-down; it is refused because the row loops all read
  // bottom-up.
  in.Expect(width > 0 && height > 0, "not a bottom-up picture of positive size");
  return {width, height};
}

// Rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and fill 16, while 4 pixels
// take 12 and need no padding.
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
  // The pixels must start at 14 + 40 = 54, with neither palette nor gap before them.
  in.Expect(pixels == kBmpFileHeader + kInfoHeader, "pixels do not follow the header");
  const auto [width, height] = ReadSize24(in, kBmpFileHeader);
  // The size must match exactly: a picture of 5 x 2 pixels needs 54 + 16 * 2 = 86 bytes.
  in.Expect(in.size() == pixels + static_cast<std::size_t>(Stride24(width) * height),
            "pixel data size is wrong");
  return ReadRows24(in, pixels, width, height);
}

// An 8-bit bitmap: a palette of `colours` entries after the header, one index per pixel.
Image Read8(const ByteView& in) {
  const auto [width, height] = ReadSize(in, kBmpFileHeader);
  const std::uint32_t colours = in.U32(kBmpFileHeader + 32);
  // The format lets a count of 0 stand for the full 256 colours; here the count must be written
  // out.
  in.Expect(colours > 0 && colours <= 256, "palette size out of range");
  const std::size_t palette = kBmpFileHeader + kInfoHeader;
  // A palette entry takes four bytes, of which the first three are blue, green and red. With 16
  // colours the pixels start at 54 + 64 = 118.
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
      // Without this check, an index beyond a short palette would take its colour from the pixel
      // data that follows.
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

constexpr std::size_t kIcoDirectory = 6;
constexpr std::size_t kIcoEntry = 16;

// Alpha starts at 0 while no pixel is marked transparent, so the two agree only after SetPixel has
// run for every pixel, as both readers make it do.
IconFile EmptyIcon(int width, int height) {
  const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  return {Image(width, height), std::vector<bool>(pixels), std::vector<std::uint8_t>(pixels),
          false};
}

// Sets colour, alpha and the transparent mark together so that they stay in step. The index runs
// row by row from the top: in a picture 16 wide, (3, 2) is entry 35.
void SetPixel(IconFile& icon, int x, int y, Rgb colour, std::uint8_t alpha) {
  const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(icon.colour.width) +
                         static_cast<std::size_t>(x);
  icon.colour.Set(x, y, colour);
  icon.alpha[at] = alpha;
  icon.transparent[at] = alpha == 0;
}

// A 32-bit DIB of an icon: BGRA rows bottom-up, then the AND mask, which must be set
// exactly where alpha is 0.
IconFile ReadDib32(const ByteView& in, int side) {
  // A picture inside an icon has no file header, so its info header is at 0. The height it
  // declares covers the colour rows and the mask rows: 32 x 64 for a 32-pixel icon.
  const auto [width, doubled_height] = ReadSize(in, 0);
  in.Expect(in.U16(14) == 32, "not 32 bits per pixel");
  in.Expect(width == side && doubled_height == side * 2, "height is not twice the width");
  // The mask has one bit per pixel in rows padded to 32 bits: 16 pixels take 4 bytes, 48 take 8.
  const int mask_stride = (width + 31) / 32 * 4;
  const std::size_t mask_at =
      kInfoHeader + (std::size_t{4} * static_cast<std::size_t>(width * width));
  // For a 32-pixel icon that is 40 + 4096 + 128 = 4264 bytes.
  in.Expect(mask_at + static_cast<std::size_t>(mask_stride * width) == in.size(),
            "colour plus mask do not fill the picture");
  IconFile icon = EmptyIcon(width, width);
  for (int row = 0; row < width; ++row) {
    const int y = width - 1 - row;
    for (int x = 0; x < width; ++x) {
      const std::size_t p =
          kInfoHeader + (std::size_t{4} * static_cast<std::size_t>(row * width + x));
      const auto alpha = static_cast<std::uint8_t>(in.U8(p + 3));
      SetPixel(icon, x, y,
               {static_cast<std::uint8_t>(in.U8(p + 2)), static_cast<std::uint8_t>(in.U8(p + 1)),
                static_cast<std::uint8_t>(in.U8(p))},
               alpha);
      const std::uint32_t mask =
          in.U8(mask_at + static_cast<std::size_t>(row * mask_stride + x / 8));
      // The leftmost pixel is the highest bit: x = 10 tests 0x20 in the row's second byte. A
      // partly transparent pixel must have its bit clear.
      in.Expect(((mask & (0x80U >> (x % 8))) != 0) == (alpha == 0),
                "the mask disagrees with alpha");
    }
  }
  return icon;
}

// PNG stores its numbers high byte first, the reverse of ByteView::U32: the bytes 0, 0, 1, 0 give
// 256.
std::uint32_t U32BigEndian(const ByteView& in, std::size_t at) {
  return in.U8(at) << 24 | in.U8(at + 1) << 16 | in.U8(at + 2) << 8 | in.U8(at + 3);
}

// PNG's Paeth predictor: whichever of left (a), up (b) and corner (c) lies nearest to a + b - c.
// For 50, 60 and 50 that sum is 60, so b is taken. Ties go to a, then b; another order would
// decode wrong pixels.
int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
}

// An 8-bit RGBA PNG without interlace, inflated by zlib and unfiltered here.
IconFile ReadPng(const ByteView& in, const std::vector<std::uint8_t>& bytes) {
  const std::array<std::uint8_t, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The comparison has no bound of its own; ReadIcoPictures calls this only with at least eight
  // bytes.
  in.Expect(std::equal(signature.begin(), signature.end(), bytes.begin()), "no PNG signature");
  std::size_t at = signature.size();
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> compressed;
  bool ended = false;
  // A chunk is length, type, body and CRC, and the length counts the body alone. The 13-byte IHDR
  // at 8 therefore puts the next chunk at 8 + 8 + 13 + 4 = 33.
  while (!ended) {
    const std::uint32_t length = U32BigEndian(in, at);
    const std::string type(bytes.begin() + static_cast<std::ptrdiff_t>(at + 4),
                           bytes.begin() + static_cast<std::ptrdiff_t>(at + 8));
    const std::size_t body = at + 8;
    in.Expect(body + length + 4 <= in.size(), "a chunk runs past the end");
    // The CRC covers type and body but not the length field, hence the start at 4 and the length +
    // 4.
    const auto crc =
        static_cast<std::uint32_t>(crc32(0, bytes.data() + at + 4, static_cast<uInt>(length + 4)));
    in.Expect(crc == U32BigEndian(in, body + length), "chunk " + type + " fails its CRC");
    if (type == "IHDR") {
      width = U32BigEndian(in, body);
      height = U32BigEndian(in, body + 4);
      in.Expect(in.U8(body + 8) == 8 && in.U8(body + 9) == 6, "not 8-bit RGBA");
      in.Expect(in.U8(body + 12) == 0, "interlaced");
    } else if (type == "IDAT") {
      // The IDAT chunks together hold one zlib stream, so they are joined before anything is
      // inflated.
      compressed.insert(compressed.end(), bytes.begin() + static_cast<std::ptrdiff_t>(body),
                        bytes.begin() + static_cast<std::ptrdiff_t>(body + length));
    }
    ended = type == "IEND";
    at = body + length + 4;
  }
  in.Expect(at == in.size(), "bytes after IEND");
  // Without an IHDR chunk the width is still 0, and the picture is refused here.
  in.Expect(width > 0 && width == height, "not a square picture");
  // Each row starts with a byte naming its filter: 16 pixels take 1 + 64 = 65 bytes.
  const std::size_t row_bytes = 1 + (std::size_t{4} * width);
  std::vector<std::uint8_t> rows(row_bytes * height);
  uLongf inflated = rows.size();
  // A stream that holds too little still returns Z_OK, so the inflated length is compared as well.
  in.Expect(uncompress(rows.data(), &inflated, compressed.data(), compressed.size()) == Z_OK &&
                inflated == rows.size(),
            "the picture data does not inflate to its size");
  IconFile icon = EmptyIcon(static_cast<int>(width), static_cast<int>(height));
  // The first row has none above it, and PNG has the filters take zeros there.
  std::vector<std::uint8_t> previous(row_bytes - 1, 0);
  for (std::uint32_t y = 0; y < height; ++y) {
    const std::uint8_t filter = rows[y * row_bytes];
    in.Expect(filter <= 4, "unknown row filter");
    std::vector<std::uint8_t> line(rows.begin() + static_cast<std::ptrdiff_t>(y * row_bytes + 1),
                                   rows.begin() + static_cast<std::ptrdiff_t>((y + 1) * row_bytes));
    // Runs left to right in place, since `left` must already be restored. Four bytes back is the
    // same channel of the pixel before; the first pixel has 0 there.
    for (std::size_t i = 0; i < line.size(); ++i) {
      const int left = i >= 4 ? line[i - 4] : 0;
      const int up = previous[i];
      const int corner = i >= 4 ? previous[i - 4] : 0;
      const int predicted = filter == 1   ? left
                            : filter == 2 ? up
                            : filter == 3 ? (left + up) / 2
                            : filter == 4 ? Paeth(left, up, corner)
                                          : 0;
      // The sum wraps at 256, as the filters require: 200 stored and 100 predicted give 44.
      line[i] = static_cast<std::uint8_t>(line[i] + predicted);
    }
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::size_t p = std::size_t{4} * x;
      SetPixel(icon, static_cast<int>(x), static_cast<int>(y), {line[p], line[p + 1], line[p + 2]},
               line[p + 3]);
    }
    // The next row is predicted from restored bytes, not from the filtered ones in `rows`.
    previous = line;
  }
  icon.png = true;
  return icon;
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
  // The two opposite corners are enough to show that the whole picture lies on the screen. One
  // that sticks out over an edge counts as not shown.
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
  // Any depth other than 8 goes to Read24, which refuses all but 24.
  return in.U16(kBmpFileHeader + 14) == 8 ? Read8(in) : Read24(in);
}

std::vector<IconFile> ReadIcoPictures(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  const ByteView in(bytes, path.filename().string());
  in.Expect(in.U16(0) == 0 && in.U16(2) == 1, "not an icon file");
  const std::uint32_t count = in.U16(4);
  in.Expect(count > 0, "no picture");
  std::vector<IconFile> pictures;
  // With one entry the first picture starts at 6 + 16 = 22, with six at 102.
  std::size_t next = kIcoDirectory + (kIcoEntry * count);  // the pictures follow in order
  for (std::size_t entry = kIcoDirectory; entry < kIcoDirectory + (kIcoEntry * count);
       entry += kIcoEntry) {
    // One byte cannot hold 256, so the format writes that size as 0.
    const int side = in.U8(entry) == 0 ? 256 : static_cast<int>(in.U8(entry));
    in.Expect(in.U8(entry + 1) == in.U8(entry), "a picture is not square");
    in.Expect(in.U16(entry + 4) == 1 && in.U16(entry + 6) == 32, "an entry is not 32-bit");
    const std::uint32_t size = in.U32(entry + 8);
    const std::uint32_t offset = in.U32(entry + 12);
    // Each picture must start where the one before ended; with the check after the loop, this
    // leaves no gaps and no spare bytes.
    in.Expect(offset == next && offset + size <= in.size(), "pictures not packed in order");
    next = offset + size;
    // A copy of its own lets the picture's offsets count from 0, and stops its ByteView reads at
    // its own end.
    const std::vector<std::uint8_t> part(bytes.begin() + offset, bytes.begin() + offset + size);
    const ByteView picture(part, path.filename().string() + " " + std::to_string(side) + " px");
    // The first bytes tell the two kinds apart: a DIB starts with its header size, 40, and never
    // with 0x89.
    pictures.push_back(part.size() >= 8 && part[0] == 0x89 && part[1] == 'P'
                           ? ReadPng(picture, part)
                           : ReadDib32(picture, side));
    // ReadPng is not told the expected side, so a PNG of another size is caught here.
    in.Expect(pictures.back().colour.width == side && pictures.back().colour.height == side,
              "a picture is not the size its entry says");
  }
  in.Expect(next == in.size(), "bytes after the last picture");
  return pictures;
}

IconFile ReadIco(const std::filesystem::path& path, int size) {
  // The list lives until the loop ends and is used by nothing else, so the picture can be moved
  // out of it.
  for (IconFile& picture : ReadIcoPictures(path)) {
    if (picture.colour.width == size) {
      return std::move(picture);
    }
  }
  throw std::runtime_error(path.filename().string() + ": no " + std::to_string(size) +
                           " px picture");
}

void WritePpm(const Image& image, const std::filesystem::path& path) {
  std::ofstream out(path, std::ios::binary);
  // Binary PPM: a text header, then three bytes a pixel in red, green, blue order, without
  // padding.
  out << "P6\n" << image.width << " " << image.height << "\n255\n";
  for (const Rgb& pixel : image.pixels) {
    out.put(static_cast<char>(pixel.r))
        .put(static_cast<char>(pixel.g))
        .put(static_cast<char>(pixel.b));
  }
}

}  // namespace tavorin::support
