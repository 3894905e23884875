#pragma once

#include <cstring>
#include <filesystem>
#include <string>

#include "link/aircraft_state.h"

namespace tarsel::test {

// A status frame with every field set, distinct for each i, and a good checksum.
inline AircraftState sampleState(int i) {
  AircraftState s;
  std::memcpy(s.bytes().data(), "$STP", 4);
  for (size_t k = 4; k < AircraftState::kChecksumOffset; ++k) s.bytes()[k] = uint8_t(k * 7 + i);
  s.setF32(4, 22.5f + 0.001f * i);   // latitude
  s.setF32(8, 113.9f + 0.002f * i);  // longitude
  s.setF32(12, 120.25f + i);         // GPS altitude
  s.setF32(16, 1.0f);
  s.setF32(20, 1.5707964f);  // heading: 90 degrees
  s.bytes()[25] = 9;         // 2009-10-23 06:30:(i % 60) UTC
  s.bytes()[26] = 10;
  s.bytes()[27] = 23;
  s.bytes()[28] = 6;
  s.bytes()[29] = 30;
  s.bytes()[30] = uint8_t(i % 60);
  s.setU16(48, uint16_t(int16_t(-123 - i)));  // altitude -12.3 m and below
  s.setI32(62, -5 - i);                       // pitch
  s.setU16(70, uint16_t(860 + i));            // supply: 860 raw = 4.20 V
  s.sealChecksum();
  return s;
}

inline std::string bytesOf(const AircraftState& s) {
  return std::string(reinterpret_cast<const char*>(s.bytes().data()), AircraftState::kSize);
}

}  // namespace tarsel::test
