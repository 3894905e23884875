#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sim/flight_model.h"

namespace tarsel::sim {

class PathStore;
class ParameterStore;

// The flight modes the AP reports at status offset 75, as the station lists them.
enum FlightMode : uint8_t {
  kManualMode = 0,
  kAutoHoveringMode = 1,
  kAutoNavigationMode = 2,
  kRealtimeWaypointMode = 4,
  kWaypointCirclingMode = 5,
  kSemiAutomaticMode = 6,
  kSettingsStateMode = 7,
  kZeroGyroMode = 8,
  kBackLandingMode = 11,
};

// The four stick channels as servo pulses, 1000..2000 µs.
struct StickInput {
  static constexpr int kNeutral = 1500;
  // Within this of neutral a stick counts as centred: the station's keep-alive
  // holds the vertical channel at 1550.
  static constexpr int kDeadBand = 60;

  int rudder = kNeutral, aileron = kNeutral, elevator = kNeutral, throttle = kNeutral;

  bool centred() const;
  // -1 .. 1 beyond the dead band.
  static double deflection(int pulse);
};

// Something the autopilot did that the AP reports.
struct AutopilotEvents {
  int reachedPoint = 0;   // a path point (1-based) was reached
  bool photoDue = false;  // the path point's snapshot mode asks for a photo now
  bool landed = false;
};

// Turns the operator's commands and the stored path into the airframe's demand,
// and tells which flight mode that is.
class Autopilot {
 public:
  enum class Activity { Grounded, TakingOff, Hovering, Skyway, Circling, FlyingTo, Landing, Sticks };

  // A path point of the AP's own default altitude.
  static constexpr int32_t kDefaultAltitudeMarker = 9999;
  // Below this the aircraft climbs straight up before it heads off.
  static constexpr double kSafeTransitAltitudeM = 5.0;
  // A point counts as reached within these distances.
  static constexpr double kArrivalRadiusM = 2.0;
  static constexpr double kArrivalHeightM = 1.5;
  static constexpr double kCircleRadiusM = 8.0;
  static constexpr double kCircleSpeedMs = 2.0;
  // Descent while landing, and the slower one over the last metres.
  static constexpr double kLandingSpeedMs = 1.5;
  static constexpr double kTouchDownHeightM = 3.0;
  static constexpr double kTouchDownSpeedMs = 0.6;
  // Seconds between photos for snapshot modes 2, 3 and 4.
  static constexpr double kSnapshotIntervals[3] = {2.0, 5.0, 1.0};

  Autopilot(double homeLatitude, double homeLongitude, double presetAltitudeM);

  // The operator's commands. Each returns what it did, in a few words.
  std::string takeOff(FlightModel& model);
  std::string land(const FlightModel& model);
  std::string hover(const FlightModel& model);
  std::string startSkyway(FlightModel& model, const PathStore& path);
  std::string flyTo(FlightModel& model, double latitude, double longitude);
  std::string quitTargets(const FlightModel& model);
  std::string lockCamera(double latitude, double longitude);
  std::string lockCameraPreset();
  std::string setCourseLocked(const FlightModel& model, bool locked);
  std::string setPresetAltitude(double metres);
  std::string selectWaypoint(int number, const PathStore& path);
  std::string setHome(const FlightModel& model);
  std::string engineStopped();
  std::string enterSetup(const FlightModel& model);
  std::string leaveSetup();
  std::string zeroGyro(const FlightModel& model, double seconds);

  // Sticks from the station, taken when the control mode lets them steer.
  void setSticks(const StickInput& sticks, const FlightModel& model);

  Demand step(double dt, FlightModel& model, const PathStore& path, const ParameterStore& parameters, bool newFirmware,
              AutopilotEvents& events);

  Activity activity() const { return activity_; }
  uint8_t flightMode() const;
  bool inSetup() const { return setup_; }
  double presetAltitudeM() const { return presetAltitude_; }
  int currentWaypointIndex() const { return waypointIndex_; }
  double homeLatitude() const { return homeLatitude_; }
  double homeLongitude() const { return homeLongitude_; }
  bool courseLocked() const { return courseLocked_.has_value(); }
  bool cameraLocked() const { return cameraLock_.has_value() || cameraPreset_; }
  double distanceHomeM(const FlightModel& model) const { return model.distanceTo(homeLatitude_, homeLongitude_); }

 private:
  struct Point {
    double latitude, longitude;
  };
  void holdHere(const FlightModel& model);
  Demand goTo(const FlightModel& model, const Point& to, double altitude, double speed, double climb) const;
  double pointAltitude(int32_t altitude) const;
  void arrive(const FlightModel& model, const PathStore& path, bool newFirmware, AutopilotEvents& events);
  void nextPoint(const FlightModel& model, const PathStore& path);
  std::optional<double> wantedHeading(const FlightModel& model) const;

  Activity activity_ = Activity::Grounded;
  double homeLatitude_, homeLongitude_;
  double presetAltitude_;
  double holdAltitude_ = 0;
  Point hold_{};
  Point target_{};
  int waypointIndex_ = 0;  // 0-based
  double circleLeft_ = 0;
  double circleAngle_ = 0;
  Point circleCentre_{};
  int snapshotMode_ = 0;
  double snapshotDue_ = 0;
  bool landingDescent_ = false;
  bool setup_ = false;
  double zeroGyroLeft_ = 0;
  std::optional<double> courseLocked_;
  std::optional<Point> cameraLock_;
  bool cameraPreset_ = false;
  StickInput sticks_;
};

}  // namespace tarsel::sim
