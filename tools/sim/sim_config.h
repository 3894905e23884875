#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "config/parameter_file.h"
#include "link/frames/command_frame.h"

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
  // Starts with the remote control disabled (control mode 1): the station's
  // stick frames steer from the first second.
  bool stationSticks = false;
  // Faults.
  double corruptProbability = 0.0;   // per byte sent
  double dropEchoProbability = 0.0;  // per "$SETD" echo
  // Per "$SETD" echo: the altitude sent is one more than the one stored, in a
  // frame whose checksum is good, so only the station's comparison can tell.
  double wrongEchoProbability = 0.0;
  std::optional<double> silenceAfterS;
  // Per "$PAR" or "$PUR" reply: lost on the way, logged as lost.
  double dropReplyProbability = 0.0;
  // Per write ('s', "$HFMR", a mixing column, a compass step): ignored by the AP.
  double loseWritesProbability = 0.0;
  // Sent once as "$P2T" after the first frame from the station.
  std::optional<ParameterTable> parameterTable;
  // A photo every so many seconds, first after one period: its "$PAED", then
  // its "$QUZA" at once, as a camera that reports each photo as it takes it.
  std::optional<double> photoEveryS;
  // A GPS outage: satellites down to kGpsLossSatellites from this second for
  // gpsLossForS seconds, then found again one by one.
  static constexpr int kGpsLossSatellites = 3;
  std::optional<double> gpsLossAtS;
  double gpsLossForS = 10.0;
  // An IMU mounted askew: whole degrees of roll (offset 66) and pitch (offset 62)
  // the AP reports while the aircraft stands on the ground.
  int mountRollDeg = 0;
  int mountPitchDeg = 0;
  // The supply voltage the AP reports.
  double supplyVolts = 5.05;
  // UTC seconds since 1970 at the simulation's start: the GPS date and time.
  // The path the AP holds at start, numbered from 1, and its count.
  std::vector<PathPointFrameFields> storedPath;
  int64_t startUtcSeconds = 1704067200;  // 2024-01-01 00:00:00

  bool newFirmware() const { return apVersion > kNewFirmwareAbove; }
};

}  // namespace tarsel::sim
