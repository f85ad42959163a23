/*
 * Builds a PNG in memory without a compression library. EncodePng lays the picture out as rows of
 * RGBA bytes, Deflate packs them through BitWriter, and AppendChunk frames the results with their
 * length and checksum. Two orders meet here: deflate fills each byte from its lowest bit, while
 * the numbers of zlib and PNG are stored high byte first. Nothing is kept between calls, so the
 * output depends on the arguments alone.
 */
#include "png_writer.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace tavorin::assets {

namespace {

// --- deflate (RFC 1951), one block of the fixed Huffman codes ---------------------------

constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr std::array<int, 29> kLengthBase{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                          15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                          67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase{
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                             6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

class BitWriter {
 public:
  explicit BitWriter(Bytes& out) : out_(out) {}
  // Plain fields go least significant bit first.
  void Bits(unsigned value, int count) {
    for (int i = 0; i < count; ++i) Bit((value >> i) & 1U);
  }
  // Huffman codes go most significant bit first.
  void Code(unsigned code, int length) {
    for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1U);
  }
  // Pads a part-filled byte with zero bits and does nothing when none is pending. Bit calls it at
  // every eighth bit; the user of the writer must call it once at the end or lose up to seven
  // bits.
  void Flush() {
    if (used_ > 0) out_.push_back(current_);
    current_ = 0;
    used_ = 0;
  }

 private:
  void Bit(unsigned bit) {
    current_ = static_cast<std::uint8_t>(current_ | (bit << used_));
    if (++used_ == 8) Flush();
  }
  Bytes& out_;
  std::uint8_t current_ = 0;
  int used_ = 0;
};

// The four ranges have code lengths 8, 9, 7 and 8: byte 0 becomes 0x30, byte 144 becomes 0x190,
// and the end marker 256 becomes seven zero bits.
void LiteralOrLength(BitWriter& bits, int symbol) {
  if (symbol < 144) {
    bits.Code(0x30U + static_cast<unsigned>(symbol), 8);
  } else if (symbol < 256) {
    bits.Code(0x190U + static_cast<unsigned>(symbol - 144), 9);
  } else if (symbol < 280) {
    bits.Code(static_cast<unsigned>(symbol - 256), 7);
  } else {
    bits.Code(0xC0U + static_cast<unsigned>(symbol - 280), 8);
  }
}

// The last table entry whose base is at most `value`.
template <std::size_t N>
std::size_t Bucket(const std::array<int, N>& bases, int value) {
  std::size_t at = 0;
  while (at + 1 < N && bases[at + 1] <= value) ++at;
  return at;
}

// Expects a length from 3 to 258. Length 20 falls in the bucket with base 19 at index 12, so it
// goes out as symbol 269 and the remainder 1 in two bits; distance 65 is code 12 with five zero
// bits.
void Match(BitWriter& bits, int length, int distance) {
  // 258 has a code of its own, though 227 plus five extra bits could also hold it.
  const std::size_t l = length == kMaxMatch ? kLengthBase.size() - 1 : Bucket(kLengthBase, length);
  LiteralOrLength(bits, 257 + static_cast<int>(l));
  bits.Bits(static_cast<unsigned>(length - kLengthBase[l]), kLengthExtra[l]);
  const std::size_t d = Bucket(kDistanceBase, distance);
  bits.Code(static_cast<unsigned>(d), 5);
  bits.Bits(static_cast<unsigned>(distance - kDistanceBase[d]), kDistanceExtra[d]);
}

// Greedy matching against the places a picture repeats itself: the byte before, the
// pixel before and the row above. Enough for flat drawings; no search, so no surprises.
Bytes Deflate(const Bytes& data, int row_bytes) {
  Bytes out;
  BitWriter bits(out);
  bits.Bits(1, 1);  // the final block
  bits.Bits(1, 2);  // fixed Huffman codes
  // Distance row_bytes lands on the same column one row up. It must not exceed 32768, the farthest
  // the last distance code reaches (24577 + 8191). On a tie the earlier entry wins, because only a
  // longer match replaces it.
  const std::array<int, 3> distances{1, 4, row_bytes};
  std::size_t at = 0;
  while (at < data.size()) {
    int best_length = 0;
    int best_distance = 0;
    for (const int distance : distances) {
      if (static_cast<std::size_t>(distance) > at) continue;
      int length = 0;
      // The match may run past `at` into bytes it produces itself, because a decoder copies one
      // byte at a time. So 300 equal bytes become one literal and two matches at distance 1, of
      // 258 and 41.
      while (length < kMaxMatch && at + static_cast<std::size_t>(length) < data.size() &&
             data[at + static_cast<std::size_t>(length)] ==
                 data[at + static_cast<std::size_t>(length) - static_cast<std::size_t>(distance)]) {
        ++length;
      }
      if (length > best_length) {
        best_length = length;
        best_distance = distance;
      }
    }
    if (best_length >= kMinMatch) {
      Match(bits, best_length, best_distance);
      at += static_cast<std::size_t>(best_length);
    } else {
      LiteralOrLength(bits, data[at]);
      ++at;
    }
  }
  LiteralOrLength(bits, 256);  // end of block
  bits.Flush();
  return out;
}

// --- zlib (RFC 1950) and PNG framing -------------------------------------------------

void AppendU32BigEndian(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
  }
}

std::uint32_t Adler32(const Bytes& data) {
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const std::uint8_t byte : data) {
    // Reducing at each step keeps both sums below 65521, so each fits its 16-bit half of the
    // result.
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

std::uint32_t Crc32(const Bytes& data, std::size_t from) {
  std::uint32_t crc = 0xFFFFFFFFU;
  for (std::size_t i = from; i < data.size(); ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc & 1U) != 0 ? (crc >> 1) ^ 0xEDB88320U : crc >> 1;
    }
  }
  return ~crc;
}

// The length counts the body alone, but the checksum covers the type as well, which is why the two
// are joined first.
void AppendChunk(Bytes& out, std::string_view type, const Bytes& body) {
  AppendU32BigEndian(out, static_cast<std::uint32_t>(body.size()));
  Bytes typed(type.begin(), type.end());
  typed.insert(typed.end(), body.begin(), body.end());
  out.insert(out.end(), typed.begin(), typed.end());
  AppendU32BigEndian(out, Crc32(typed, 0));
}

}  // namespace

Bytes EncodePng(const RgbImage& picture, const BitMask& transparent) {
  const int row_bytes = 1 + (4 * picture.width());
  Bytes rows;
  for (int y = 0; y < picture.height(); ++y) {
    rows.push_back(0);  // filter: none
    for (int x = 0; x < picture.width(); ++x) {
      const bool clear = transparent.At(x, y);
      // Blacking out clear pixels makes all four bytes zero, so transparent areas compress as long
      // runs.
      const pictures::Rgb pixel = clear ? pictures::kBlack : picture.At(x, y);
      rows.insert(rows.end(),
                  {pixel.r, pixel.g, pixel.b, clear ? std::uint8_t{0} : std::uint8_t{255}});
    }
  }
  Bytes compressed{0x78, 0x01};  // deflate, 32 KiB window, no dictionary
  const Bytes deflated = Deflate(rows, row_bytes);
  compressed.insert(compressed.end(), deflated.begin(), deflated.end());
  // The checksum is taken over the rows before compression, since a decoder compares it with its
  // own output.
  AppendU32BigEndian(compressed, Adler32(rows));

  Bytes header;
  AppendU32BigEndian(header, static_cast<std::uint32_t>(picture.width()));
  AppendU32BigEndian(header, static_cast<std::uint32_t>(picture.height()));
  header.insert(header.end(),
                {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, filter set 0, no interlace

  Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  AppendChunk(out, "IHDR", header);
  AppendChunk(out, "IDAT", compressed);
  AppendChunk(out, "IEND", {});
  return out;
}

}  // namespace tavorin::assets
