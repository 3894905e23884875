#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "link/aircraft_state.h"
#include "link/frames/downlink_frames.h"

namespace tarsel {

// Length of the NMEA sentence at the front of the bytes, up to and including its
// first line feed; none while no line feed has arrived (or the line feed is the
// first byte).
std::optional<size_t> nmeaSentenceLength(std::span<const uint8_t> bytes);

// The record a complete "$GPGGA" or "$GPRMC" sentence publishes: latitude,
// longitude, hour, minute and second taken from fixed columns (hemisphere
// letters are not read), every other byte zero; none when the sentence is too
// short to reach the longitude. The hour is stored as (hour + 16) mod 24.
std::optional<AircraftState> decodeNmeaSentence(DownlinkTag tag, std::span<const uint8_t> sentence);

struct NmeaDecode {
  size_t consumed = 0;  // 0: no complete sentence yet
  std::optional<AircraftState> state;
};
// Both steps on the bytes at the front of a buffer.
NmeaDecode decodeNmea(DownlinkTag tag, std::span<const uint8_t> bytes);

}  // namespace tarsel
