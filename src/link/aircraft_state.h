#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "link/frames/checksum.h"
#include "link/frames/wire_bytes.h"

namespace tarsel {

// One status frame from the AP ("$STP"), kept exactly as received: it is at once
// the live state, an element of the flight log and a record of the ".hj" files.
// Multi-byte fields are little-endian unless a high/low byte pair is named.
class AircraftState {
 public:
  static constexpr size_t kSize = 99;
  static constexpr std::string_view kTag = "$STP";
  static constexpr size_t kChecksumOffset = 98;

  AircraftState() { bytes_.fill(0); }
  // Copies exactly kSize bytes; a shorter span is zero-padded.
  static AircraftState fromBytes(std::span<const uint8_t> bytes) {
    AircraftState s;
    std::memcpy(s.bytes_.data(), bytes.data(), bytes.size() < kSize ? bytes.size() : kSize);
    return s;
  }

  const std::array<uint8_t, kSize>& bytes() const { return bytes_; }
  std::array<uint8_t, kSize>& bytes() { return bytes_; }
  uint8_t at(size_t offset) const { return bytes_[offset]; }

  // A record is a status frame when it carries the tag and a checksum that holds;
  // records built from NMEA sentences are neither.
  bool hasTag() const { return std::memcmp(bytes_.data(), kTag.data(), kTag.size()) == 0; }
  uint8_t computedChecksum() const { return sumBytes(bytes_, 0, kChecksumOffset - 1); }
  bool checksumHolds() const { return bytes_[kChecksumOffset] == computedChecksum(); }
  bool isValidFrame() const { return hasTag() && checksumHolds(); }
  void sealChecksum() { bytes_[kChecksumOffset] = computedChecksum(); }

  // Position and motion.
  float latitude() const { return f32(4); }    // degrees, north positive
  float longitude() const { return f32(8); }   // degrees, east positive
  float altitudeM() const { return f32(12); }  // metres, as playback seeks by it
  float positionCheck() const { return f32(16); }
  float headingRad() const { return f32(20); }
  // Playback treats a record whose four floats at 4, 8, 12 and 16 are all 0.0 as
  // one without a position.
  bool hasPosition() const {
    return !(latitude() == 0.0f && longitude() == 0.0f && altitudeM() == 0.0f && positionCheck() == 0.0f);
  }

  // GPS receiver, date and time (UTC).
  uint8_t satellites() const { return bytes_[24]; }
  int year() const { return 2000 + bytes_[25]; }
  uint8_t month() const { return bytes_[26]; }
  uint8_t day() const { return bytes_[27]; }
  uint8_t hour() const { return bytes_[28]; }
  uint8_t minute() const { return bytes_[29]; }
  uint8_t second() const { return bytes_[30]; }

  // Waypoints: stored in the AP (31), current one 0-based (74).
  uint8_t storedWaypointCount() const { return bytes_[31]; }
  uint8_t currentWaypointIndex() const { return bytes_[74]; }

  // Sticks and throttle, with the captured centres at 80, 81, 82.
  uint8_t rudder() const { return bytes_[32]; }
  uint8_t elevator() const { return bytes_[33]; }
  uint8_t aileron() const { return bytes_[34]; }
  uint8_t throttle() const { return bytes_[35]; }
  uint8_t balanceRudder() const { return bytes_[36]; }
  uint8_t balanceElevator() const { return bytes_[37]; }
  uint8_t balanceAileron() const { return bytes_[38]; }
  uint8_t realThrottle() const { return bytes_[39]; }
  uint8_t rudderCentre() const { return bytes_[80]; }
  uint8_t elevatorCentre() const { return bytes_[81]; }
  uint8_t aileronCentre() const { return bytes_[82]; }

  // Velocities. The "xekf" values are high/low byte pairs at separate offsets.
  int16_t xekfVelx() const { return pairHiLo(40, 41); }
  int16_t xekfVely() const { return pairHiLo(83, 93); }
  int16_t xekfVeld() const { return pairHiLo(79, 89); }
  int16_t gpsVelxCm() const { return i16(50); }
  int16_t gpsVelyCm() const { return i16(94); }

  uint16_t serialNumber() const { return u16(42); }
  // Compass values "M1".."M6".
  uint8_t compass(int n) const {
    static constexpr uint8_t kOffsets[6] = {44, 86, 87, 88, 90, 91};
    return (n >= 1 && n <= 6) ? bytes_[kOffsets[n - 1]] : 0;
  }
  unsigned distanceHomeM() const { return unsigned(bytes_[46]) * 256 + bytes_[52]; }
  uint8_t lockedRadiusM() const { return bytes_[47]; }
  int16_t altitudeDm() const { return i16(48); }
  int16_t presetAltitudeDm() const { return i16(84); }
  // Decimetres to whole metres, truncated toward zero.
  int altitudeWholeM() const { return altitudeDm() / 10; }
  int presetAltitudeWholeM() const { return presetAltitudeDm() / 10; }

  uint8_t controlMode() const { return bytes_[53]; }
  uint8_t shake() const { return bytes_[54]; }
  uint8_t vibration() const { return bytes_[56]; }

  // Static attitude vector and the attitude angles in whole degrees.
  int16_t staticX() const { return i16(72); }
  int16_t staticY() const { return i16(60); }
  int16_t staticZ() const { return i16(58); }
  int32_t pitchDeg() const { return i32(62); }  // up positive
  int32_t rollDeg() const { return i32(66); }   // left positive

  uint16_t supplyRaw() const { return u16(70); }
  double supplyVolts() const { return supplyRaw() * 0.0048828125; }
  uint8_t flightMode() const { return bytes_[75]; }
  uint16_t batteryUsedMah() const { return u16(76); }
  uint16_t photoNumber() const { return u16(86); }
  uint8_t batteryCurrentA() const { return bytes_[92]; }
  uint16_t apVersionRaw() const { return u16(96); }
  // The AP version number the path features compare with 120909.
  int apVersion() const { return 100000 + apVersionRaw(); }

  // Writers, for the NMEA records and for tools that make states.
  void setF32(size_t offset, float v) { std::memcpy(&bytes_[offset], &v, 4); }
  void setU16(size_t offset, uint16_t v) {
    bytes_[offset] = uint8_t(v);
    bytes_[offset + 1] = uint8_t(v >> 8);
  }
  void setI32(size_t offset, int32_t v) {
    for (int i = 0; i < 4; ++i) bytes_[offset + i] = uint8_t(uint32_t(v) >> (8 * i));
  }

  float f32(size_t offset) const { return readF32(bytes_, offset); }
  uint16_t u16(size_t offset) const { return readU16(bytes_, offset); }
  int16_t i16(size_t offset) const { return readI16(bytes_, offset); }
  int32_t i32(size_t offset) const { return readI32(bytes_, offset); }

 private:
  int16_t pairHiLo(size_t hi, size_t lo) const { return int16_t(uint16_t(bytes_[hi] << 8 | bytes_[lo])); }

  std::array<uint8_t, kSize> bytes_;
};

static_assert(sizeof(AircraftState) == AircraftState::kSize);

}  // namespace tarsel
