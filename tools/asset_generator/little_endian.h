// Byte-order helpers for the Windows file formats, which are all little-endian.
#pragma once

#include <cstdint>
#include <vector>

namespace tavorin::assets {

using Bytes = std::vector<std::uint8_t>;

inline void AppendU16(Bytes& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void AppendU32(Bytes& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) {
    out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
  }
}

inline void AppendI32(Bytes& out, std::int32_t value) {
  AppendU32(out, static_cast<std::uint32_t>(value));
}

}  // namespace tavorin::assets
