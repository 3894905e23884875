#pragma once

#include <cstdint>
#include <optional>

namespace tarsel::sim {

// What the simulated AP is told at start: the command line's choices.
struct SimConfig {
  // The firmware version above which the path features of the station behave
  // as for new firmware; at it or below, the old behaviour.
  static constexpr int kNewFirmwareAbove = 120909;
  // The version number is carried as an unsigned 16-bit value minus 100000.
  static constexpr int kVersionBase = 100000;
  static constexpr int kMaxVersion = kVersionBase + 65535;

  double rateHz = 10.0;  // status frames per second
  bool nmea = false;     // "$GPGGA"/"$GPRMC" once a second with a fix
  int apVersion = 121018;
  double homeLatitude = 22.5416667;
  double homeLongitude = 113.9625;
  uint64_t seed = 1;
  bool offerAlignment = false;  // "$SATEL" once the GPS fix is good
  // Faults.
  double corruptProbability = 0.0;   // per byte sent
  double dropEchoProbability = 0.0;  // per "$SETD" echo
  std::optional<double> silenceAfterS;
  // UTC seconds since 1970 at the simulation's start: the GPS date and time.
  int64_t startUtcSeconds = 1704067200;  // 2024-01-01 00:00:00

  bool newFirmware() const { return apVersion > kNewFirmwareAbove; }
};

}  // namespace tarsel::sim
