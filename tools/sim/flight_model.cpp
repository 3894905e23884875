#include "sim/flight_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sim/sim_random.h"

namespace tarsel::sim {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Moves value toward target by at most maxChange.
double approach(double value, double target, double maxChange) {
  return value + std::clamp(target - value, -maxChange, maxChange);
}

// A velocity follows its demand as an airframe does: smoothly, closing the gap
// over the response time, and never faster than the acceleration limit.
double follow(double value, double target, double dt) {
  return approach(value, value + (target - value) * std::min(1.0, dt / FlightModel::kResponseS),
                  FlightModel::kAccelerationLimit * dt);
}

double wrapAngle(double a) {
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

// The shortest signed turn from a to b, in (-π, π].
double turnBetween(double a, double b) {
  double d = std::fmod(b - a, kTwoPi);
  if (d > std::numbers::pi) d -= kTwoPi;
  if (d <= -std::numbers::pi) d += kTwoPi;
  return d;
}

}  // namespace

double FlightModel::groundSpeed() const {
  return std::hypot(north_, east_);
}

void FlightModel::offsetTo(double latitude, double longitude, double& north, double& east) const {
  north = (latitude - latitude_) * kDegree * kEarthRadiusM;
  east = (longitude - longitude_) * kDegree * kEarthRadiusM * std::cos(latitude_ * kDegree);
}

double FlightModel::distanceTo(double latitude, double longitude) const {
  double n, e;
  offsetTo(latitude, longitude, n, e);
  return std::hypot(n, e);
}

void FlightModel::pointAt(double north, double east, double& latitude, double& longitude) const {
  latitude = latitude_ + north / kEarthRadiusM / kDegree;
  longitude = longitude_ + east / (kEarthRadiusM * std::cos(latitude_ * kDegree)) / kDegree;
}

void FlightModel::stoppingPoint(double& latitude, double& longitude) const {
  const double reach = groundSpeed() / (2 * kAccelerationLimit);
  pointAt(north_ * reach, east_ * reach, latitude, longitude);
}

void FlightModel::step(double dt, const Demand& demand, SimRandom& random) {
  if (dt <= 0) return;
  const double oldNorth = north_, oldEast = east_;
  double aNorth = 0, aEast = 0;  // what the airframe itself does, without the gusts
  if (!engineOn_) {
    // No lift: on the ground nothing moves; in the air it falls and drifts to a stop.
    north_ = approach(north_, 0, kAccelerationLimit * dt);
    east_ = approach(east_, 0, kAccelerationLimit * dt);
    up_ = airborne() ? std::max(up_ - kGravity * dt, -kFallSpeed) : 0;
  } else {
    north_ = follow(north_, demand.north, dt);
    east_ = follow(east_, demand.east, dt);
    up_ = follow(up_, demand.up, dt);
    aNorth = (north_ - oldNorth) / dt;
    aEast = (east_ - oldEast) / dt;
    if (airborne()) {
      // Gusts: a little random walk in the horizontal velocity.
      north_ += random.between(-kGustStep, kGustStep);
      east_ += random.between(-kGustStep, kGustStep);
    }
  }
  altitude_ += up_ * dt;
  if (altitude_ <= 0) {
    altitude_ = 0;
    north_ = east_ = 0;
    up_ = std::max(up_, 0.0);
  }
  latitude_ += north_ * dt / kEarthRadiusM / kDegree;
  longitude_ += east_ * dt / (kEarthRadiusM * std::cos(latitude_ * kDegree)) / kDegree;

  // Heading: to the demanded one, else along the track when moving.
  std::optional<double> wanted = demand.headingRad;
  if (!wanted && groundSpeed() > 1.0) wanted = std::atan2(east_, north_);
  double turn = 0;
  if (wanted) turn = std::clamp(turnBetween(heading_, *wanted), -kYawRateLimit * dt, kYawRateLimit * dt);
  if (engineOn_ && airborne()) heading_ = wrapAngle(heading_ + turn);

  // Attitude: a multi-rotor leans into its acceleration and against its drag.
  if (airborne() && engineOn_) {
    const double c = std::cos(heading_), s = std::sin(heading_);
    const double forward = north_ * c + east_ * s, right = -north_ * s + east_ * c;
    const double aForward = aNorth * c + aEast * s, aRight = -aNorth * s + aEast * c;
    const double pitch = -(std::atan2(aForward, kGravity) / kDegree + forward * 1.5);
    const double roll = -(std::atan2(aRight, kGravity) / kDegree + right * 1.5);
    pitchDeg_ = std::clamp(pitch + random.between(-0.5, 0.5), -35.0, 35.0);
    rollDeg_ = std::clamp(roll + random.between(-0.5, 0.5), -35.0, 35.0);
  } else {
    pitchDeg_ = approach(pitchDeg_, 0, 30 * dt);
    rollDeg_ = approach(rollDeg_, 0, 30 * dt);
  }
}

}  // namespace tarsel::sim
