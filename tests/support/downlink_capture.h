#pragma once

// Downlink frames as the AP sends them, for tests of the receive side.
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#include "link/aircraft_state.h"
#include "link/frames/checksum.h"
#include "link/frames/downlink_frames.h"

namespace tarsel {
namespace test {

using Bytes = std::vector<uint8_t>;

inline Bytes bytesOf(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

inline void putF32(Bytes& f, size_t at, float v) {
  std::memcpy(&f[at], &v, 4);
}
inline void putU16(Bytes& f, size_t at, uint16_t v) {
  f[at] = uint8_t(v);
  f[at + 1] = uint8_t(v >> 8);
}
inline void putI32(Bytes& f, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) f[at + i] = uint8_t(uint32_t(v) >> (8 * i));
}

// A fixed-length frame: the tag, a zero payload that fill may change, and the
// checksum sealed when the frame has one. The confirmations are the tag alone.
inline Bytes makeFrame(DownlinkTag tag, const std::function<void(Bytes&)>& fill = {}) {
  const DownlinkFrameKind& kind = downlinkFrameKind(tag);
  Bytes f(kind.length, 0);
  std::memcpy(f.data(), kind.text.data(), kind.text.size());
  if (fill) fill(f);
  if (kind.checksummed) f.back() = sumBytes(f, 0, f.size() - 2);
  return f;
}

inline Bytes makeStatusFrame(const std::function<void(AircraftState&)>& fill = {}) {
  AircraftState s;
  std::memcpy(s.bytes().data(), AircraftState::kTag.data(), AircraftState::kTag.size());
  if (fill) fill(s);
  s.sealChecksum();
  return Bytes(s.bytes().begin(), s.bytes().end());
}

inline constexpr std::string_view kGpggaSentence =
    "$GPGGA,083015.00,2232.5000,N,11357.7500,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";
inline constexpr std::string_view kGprmcSentence =
    "$GPRMC,071502.00,A,2232.5000,N,11357.7500,E,0.0,0.0,010124,,,A*6C\r\n";

}  // namespace test

// Streams are written as frames joined with +. It lives in tarsel so that every
// test (all are inside namespace tarsel) finds it without a using-declaration.
inline test::Bytes operator+(test::Bytes a, const test::Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace tarsel
