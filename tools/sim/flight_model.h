#pragma once

#include <optional>

namespace tarsel::sim {

class SimRandom;

// What the autopilot asks of the airframe for the next step.
struct Demand {
  double north = 0, east = 0;  // horizontal velocity, m/s
  double up = 0;               // vertical speed, m/s
  // The heading to turn to (radians, clockwise from north); none: turn to face
  // the direction of travel when moving, else keep the heading.
  std::optional<double> headingRad;
};

// A multi-rotor as the AP's sensors see it: a point mass that follows the
// demanded velocity with limited acceleration, leans into its accelerations,
// turns at a limited rate, and is blown about a little. Engine off, it stays on
// the ground or falls to it.
class FlightModel {
 public:
  static constexpr double kEarthRadiusM = 6378137.0;
  // How hard the airframe can change its velocity: a few m/s², as a loaded
  // camera carrier flies.
  static constexpr double kAccelerationLimit = 2.5;
  // How quickly the airframe closes a gap between its velocity and the demand.
  static constexpr double kResponseS = 0.7;
  // Gusts push its velocity about by up to this much at every step, m/s.
  static constexpr double kGustStep = 0.02;
  static constexpr double kYawRateLimit = 1.5;  // rad/s
  static constexpr double kGravity = 9.81;
  // A falling airframe without engine reaches about this speed.
  static constexpr double kFallSpeed = 15.0;

  FlightModel(double latitude, double longitude) : latitude_(latitude), longitude_(longitude) {}

  void step(double dt, const Demand& demand, SimRandom& random);

  void setEngine(bool on) { engineOn_ = on; }
  bool engineOn() const { return engineOn_; }
  bool airborne() const { return altitude_ > 0.0; }

  double latitude() const { return latitude_; }
  double longitude() const { return longitude_; }
  double altitudeM() const { return altitude_; }  // above the take-off point
  double velocityNorth() const { return north_; }
  double velocityEast() const { return east_; }
  double velocityUp() const { return up_; }
  double groundSpeed() const;
  double headingRad() const { return heading_; }  // 0 .. 2π
  double pitchDeg() const { return pitchDeg_; }   // nose up positive
  double rollDeg() const { return rollDeg_; }     // left wing up positive

  // Metres north and east from this aircraft to a point, on a plane tangent here.
  void offsetTo(double latitude, double longitude, double& north, double& east) const;
  double distanceTo(double latitude, double longitude) const;
  // The point this many metres north and east of the aircraft.
  void pointAt(double north, double east, double& latitude, double& longitude) const;
  // Where it would come to rest if it braked as hard as it can from now.
  void stoppingPoint(double& latitude, double& longitude) const;

 private:
  double latitude_, longitude_;
  double altitude_ = 0;
  double north_ = 0, east_ = 0, up_ = 0;
  double heading_ = 0;
  double pitchDeg_ = 0, rollDeg_ = 0;
  bool engineOn_ = false;
};

}  // namespace tarsel::sim
