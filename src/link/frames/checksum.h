#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tarsel {

// The AP's additive checksum: the low 8 bits of the sum of bytes first..last
// (both included). Every checksummed frame of both directions uses it.
inline uint8_t sumBytes(std::span<const uint8_t> bytes, size_t first, size_t last) {
  uint8_t sum = 0;
  for (size_t i = first; i <= last && i < bytes.size(); ++i) sum = uint8_t(sum + bytes[i]);
  return sum;
}

}  // namespace tarsel
