// The status record the simulated AP sends: its flight, its GPS receiver, its
// sticks and its housekeeping, laid into the station's AircraftState.
#include <algorithm>
#include <cmath>
#include <ctime>
#include <numbers>

#include "sim/simulated_ap.h"

namespace tarsel::sim {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
// The raw supply value counts 5/1024 V.
constexpr double kVoltsPerCount = 0.0048828125;

int16_t clamp16(double v) {
  return int16_t(std::clamp(std::lround(v), -32768L, 32767L));
}

void putHiLo(AircraftState& s, size_t hi, size_t lo, int16_t v) {
  s.bytes()[hi] = uint8_t(uint16_t(v) >> 8);
  s.bytes()[lo] = uint8_t(v);
}

}  // namespace

AircraftState SimulatedAp::currentState() const {
  AircraftState s;
  auto& b = s.bytes();
  std::copy(AircraftState::kTag.begin(), AircraftState::kTag.end(), b.begin());

  // Position: reported once the receiver has enough satellites; before that the
  // four position floats stay 0, which players read as "no position".
  const bool position = satellites_ >= kPositionSatellites;
  if (position) {
    s.setF32(4, float(model_.latitude()));
    s.setF32(8, float(model_.longitude()));
    s.setF32(12, float(model_.altitudeM()));
    s.setF32(16, float(model_.groundSpeed()));
  }
  s.setF32(20, float(model_.headingRad()));
  b[24] = uint8_t(satellites_);

  const std::time_t now = std::time_t(config_.startUtcSeconds + int64_t(elapsed_));
  std::tm utc{};
  gmtime_r(&now, &utc);
  b[25] = uint8_t(std::clamp(utc.tm_year + 1900 - 2000, 0, 255));
  b[26] = uint8_t(utc.tm_mon + 1);
  b[27] = uint8_t(utc.tm_mday);
  b[28] = uint8_t(utc.tm_hour);
  b[29] = uint8_t(utc.tm_min);
  b[30] = uint8_t(utc.tm_sec);

  b[31] = path_.count();
  b[74] = uint8_t(autopilot_.currentWaypointIndex());
  b[75] = autopilot_.flightMode();

  // Sticks, with the motor balance the AP measures near each centre.
  std::copy(stickBytes_.begin(), stickBytes_.end(), b.begin() + 32);
  const bool flying = model_.airborne() && model_.engineOn();
  for (size_t i = 0; i < 3; ++i) b[36 + i] = uint8_t(centres_[i] + (flying ? (i == 0 ? 1 : 0) : 0));
  int motorOutput = 0;
  if (model_.engineOn())
    motorOutput = flying ? std::clamp(int(50 + 6 * model_.velocityUp() + 0.5 * model_.groundSpeed()), 20, 95) : 20;
  b[39] = uint8_t(200 - motorOutput);
  std::copy(centres_.begin(), centres_.end(), b.begin() + 80);

  // Velocities: north, east and down, in cm/s.
  const int16_t north = clamp16(model_.velocityNorth() * 100), east = clamp16(model_.velocityEast() * 100);
  const int16_t down = clamp16(-model_.velocityUp() * 100);
  putHiLo(s, 40, 41, north);
  putHiLo(s, 83, 93, east);
  putHiLo(s, 79, 89, down);
  s.setU16(50, uint16_t(north));
  s.setU16(94, uint16_t(east));

  s.setU16(42, serialNumber_);
  // Compass readouts follow the heading; 86 and 87 carry the photo number.
  const double h = model_.headingRad();
  b[44] = uint8_t(128 + 60 * std::cos(h));
  b[88] = uint8_t(128 + 60 * std::sin(h));
  b[90] = uint8_t(128 - 60 * std::cos(h));
  b[91] = uint8_t(128 - 60 * std::sin(h));

  const long home = std::min(std::lround(autopilot_.distanceHomeM(model_)), 65535L);
  b[46] = uint8_t(home >> 8);
  b[52] = uint8_t(home);
  b[47] = autopilot_.activity() == Autopilot::Activity::Hovering && flying ? 2 : 0;
  s.setU16(48, uint16_t(clamp16(model_.altitudeM() * 10)));
  s.setU16(84, uint16_t(clamp16(autopilot_.presetAltitudeM() * 10)));
  b[53] = controlMode_;
  b[54] = flying ? 2 : 0;
  // Vibration, which the alert monitor also reads as the engine speed.
  b[56] = model_.engineOn() ? (flying ? 6 : 3) : 0;

  // Attitude, whole degrees, and the static attitude vector it comes from.
  // On the ground an askew IMU reads its own tilt; in the air the AP is assumed
  // to have been levelled, so only the flight shows.
  const bool standing = !model_.airborne();
  const double pitch = model_.pitchDeg() + (standing ? config_.mountPitchDeg : 0);
  const double roll = model_.rollDeg() + (standing ? config_.mountRollDeg : 0);
  s.setI32(62, int32_t(std::lround(pitch)));
  s.setI32(66, int32_t(std::lround(roll)));
  s.setU16(72, uint16_t(clamp16(1000 * std::cos(pitch * kDegree) * std::cos(roll * kDegree))));
  s.setU16(60, uint16_t(clamp16(1000 * std::sin(pitch * kDegree))));
  s.setU16(58, uint16_t(clamp16(-1000 * std::sin(roll * kDegree) * std::cos(pitch * kDegree))));

  s.setU16(70, uint16_t(std::lround(config_.supplyVolts / kVoltsPerCount)));
  s.setU16(76, uint16_t(std::min(batteryMah_, 65535.0)));
  s.setU16(86, uint16_t(photos_.size()));
  b[92] = uint8_t(model_.engineOn() ? (flying ? 15 : 2) : 0);
  s.setU16(96, uint16_t(config_.apVersion - SimConfig::kVersionBase));
  s.sealChecksum();
  return s;
}

}  // namespace tarsel::sim
