#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace tarsel {

// Little-endian fields of the AP's frames, read at a byte offset. The caller
// has checked the frame's length.
inline uint16_t readU16(std::span<const uint8_t> bytes, size_t offset) {
  return uint16_t(bytes[offset] | bytes[offset + 1] << 8);
}
inline int16_t readI16(std::span<const uint8_t> bytes, size_t offset) { return int16_t(readU16(bytes, offset)); }
inline uint32_t readU32(std::span<const uint8_t> bytes, size_t offset) {
  return uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8 | uint32_t(bytes[offset + 2]) << 16 |
         uint32_t(bytes[offset + 3]) << 24;
}
inline int32_t readI32(std::span<const uint8_t> bytes, size_t offset) { return int32_t(readU32(bytes, offset)); }
inline float readF32(std::span<const uint8_t> bytes, size_t offset) {
  uint32_t bits = readU32(bytes, offset);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace tarsel
