/*
 * Turns operator commands into an activity, and on each step turns that activity into a velocity
 * and heading demand for the flight model. Commands check the model, set targets and switch
 * activity_, and two of them also start the engine. step then reads the path and parameters, flies
 * the activity, and reports reached points, photos and landings through events. holdHere, goTo and
 * nextPoint serve several activities, and flightMode maps the activity to the reported mode.
 * waypointIndex_ is 0-based, while path points and reported numbers are 1-based.
 */
#include "sim/autopilot.h"

#include <algorithm>
#include <cmath>

#include "sim/parameter_store.h"
#include "sim/path_store.h"

namespace tarsel::sim {
namespace {

// Full rudder turns the aircraft this fast, rad/s.
constexpr double kStickYawRate = 1.0;
// Snapshot mode 100 (and anything outside 0..4) keeps the previous mode.
constexpr int kLastSnapshotMode = 4;

}  // namespace

// Every channel, throttle included, must sit within the dead band, so a keep-alive throttle of
// 1550 still counts as centred.
bool StickInput::centred() const {
  return deflection(rudder) == 0 && deflection(aileron) == 0 && deflection(elevator) == 0 && deflection(throttle) == 0;
}

// Measures from the dead band edge so the output starts at 0 there: pulse 1780 gives (280 - 60) /
// 440 = 0.5, pulse 2000 gives 1, pulse 1000 gives -1, and the clamp holds pulses beyond that range
// at ±1.
double StickInput::deflection(int pulse) {
  const int d = pulse - kNeutral;
  if (std::abs(d) <= kDeadBand) return 0;
  return std::clamp((d > 0 ? d - kDeadBand : d + kDeadBand) / double(500 - kDeadBand), -1.0, 1.0);
}

Autopilot::Autopilot(double homeLatitude, double homeLongitude, double presetAltitudeM)
    : homeLatitude_(homeLatitude), homeLongitude_(homeLongitude), presetAltitude_(presetAltitudeM) {
  hold_ = {homeLatitude, homeLongitude};
}

uint8_t Autopilot::flightMode() const {
  switch (activity_) {
    case Activity::Grounded:
      // On the ground the settings state outranks gyro zeroing, which shows only while its
      // countdown is above 0.
      return setup_ ? kSettingsStateMode : zeroGyroLeft_ > 0 ? kZeroGyroMode : kManualMode;
    case Activity::TakingOff:
    case Activity::Hovering:
      return kAutoHoveringMode;
    case Activity::Skyway:
      return kAutoNavigationMode;
    case Activity::Circling:
      return kWaypointCirclingMode;
    case Activity::FlyingTo:
      return kRealtimeWaypointMode;
    case Activity::Landing:
      return kBackLandingMode;
    case Activity::Sticks:
      return kSemiAutomaticMode;
  }
  return kManualMode;
}

void Autopilot::holdHere(const FlightModel& model) {
  // It brakes and holds where it comes to rest, rather than turning back.
  model.stoppingPoint(hold_.latitude, hold_.longitude);
  // On the ground there is no height to keep, so the preset altitude is held instead.
  holdAltitude_ = model.airborne() ? model.altitudeM() : presetAltitude_;
}

std::string Autopilot::takeOff(FlightModel& model) {
  if (setup_) return "refused: in settings state";
  if (model.airborne()) return "refused: already flying";
  model.setEngine(true);
  // Climbs over the spot it stood on; step switches to Hovering once within 0.5 m of the preset
  // altitude.
  hold_ = {model.latitude(), model.longitude()};
  holdAltitude_ = presetAltitude_;
  activity_ = Activity::TakingOff;
  return "taking off";
}

std::string Autopilot::land(const FlightModel& model) {
  if (!model.airborne()) return "refused: on the ground";
  activity_ = Activity::Landing;
  landingDescent_ = false;
  return "returning home to land";
}

std::string Autopilot::hover(const FlightModel& model) {
  if (!model.airborne()) return "refused: on the ground";
  holdHere(model);
  activity_ = Activity::Hovering;
  return "hovering";
}

std::string Autopilot::startSkyway(FlightModel& model, const PathStore& path) {
  if (setup_) return "refused: in settings state";
  if (path.count() == 0 || !path.point(1)) return "refused: no path stored";
  // Resumes from the current waypoint if it still exists, else restarts from point 1, so a shorter
  // path never leaves the index past its end.
  if (waypointIndex_ >= path.count() || !path.point(waypointIndex_ + 1)) waypointIndex_ = 0;
  // It may start from the ground: goTo only climbs until within 0.5 m of the lower of the point's
  // altitude and kSafeTransitAltitudeM.
  if (!model.airborne()) {
    model.setEngine(true);
    holdAltitude_ = presetAltitude_;
  }
  activity_ = Activity::Skyway;
  return "flying the path from point " + std::to_string(waypointIndex_ + 1);
}

std::string Autopilot::flyTo(FlightModel& model, double latitude, double longitude) {
  if (!model.airborne()) return "refused: on the ground";
  // No altitude is set here: step flies at holdAltitude_, or at the preset altitude while that is
  // still 0.
  target_ = {latitude, longitude};
  activity_ = Activity::FlyingTo;
  return "flying to the target point";
}

std::string Autopilot::quitTargets(const FlightModel& model) {
  cameraLock_.reset();
  cameraPreset_ = false;
  if (activity_ == Activity::FlyingTo) {
    holdHere(model);
    activity_ = Activity::Hovering;
  }
  return "fly-to and camera lock ended";
}

std::string Autopilot::lockCamera(double latitude, double longitude) {
  cameraLock_ = Point{latitude, longitude};
  cameraPreset_ = false;
  return "camera locked on the target point";
}

std::string Autopilot::lockCameraPreset() {
  cameraLock_.reset();
  cameraPreset_ = true;
  return "camera locked in its preset position";
}

std::string Autopilot::setCourseLocked(const FlightModel& model, bool locked) {
  if (locked)
    courseLocked_ = model.headingRad();
  else
    courseLocked_.reset();
  return locked ? "course locked" : "course unlocked";
}

std::string Autopilot::setPresetAltitude(double metres) {
  if (metres < 0) return "refused: negative altitude";
  presetAltitude_ = metres;
  // Only activities that fly at holdAltitude_ take the new height at once; points marked
  // kDefaultAltitudeMarker read the preset on every step anyway.
  if (activity_ == Activity::Hovering || activity_ == Activity::TakingOff || activity_ == Activity::FlyingTo)
    holdAltitude_ = metres;
  return "preset altitude set";
}

std::string Autopilot::selectWaypoint(int number, const PathStore& path) {
  if (number < 1 || number > path.count() || !path.point(number)) return "refused: no such path point";
  waypointIndex_ = number - 1;
  // Picking a point ends a circle early and flies on to it; otherwise it only sets where the next
  // skyway goes.
  if (activity_ == Activity::Circling) activity_ = Activity::Skyway;
  return "target waypoint " + std::to_string(number);
}

std::string Autopilot::setHome(const FlightModel& model) {
  homeLatitude_ = model.latitude();
  homeLongitude_ = model.longitude();
  return "home set here";
}

std::string Autopilot::engineStopped() {
  activity_ = Activity::Grounded;
  return "engine stopped";
}

std::string Autopilot::enterSetup(const FlightModel& model) {
  if (model.airborne()) return "refused: flying";
  setup_ = true;
  return "settings state";
}

std::string Autopilot::leaveSetup() {
  setup_ = false;
  return "settings state left";
}

std::string Autopilot::zeroGyro(const FlightModel& model, double seconds) {
  if (model.airborne()) return "refused: flying";
  zeroGyroLeft_ = seconds;
  return "zeroing the gyros";
}

void Autopilot::setSticks(const StickInput& sticks, const FlightModel& model) {
  sticks_ = sticks;
  // The sticks are always stored, but steer only an airborne aircraft with its engine on, and
  // never interrupt a landing.
  if (!model.airborne() || !model.engineOn() || activity_ == Activity::Landing) return;
  if (!sticks.centred()) {
    activity_ = Activity::Sticks;
  } else if (activity_ == Activity::Sticks) {
    holdHere(model);
    activity_ = Activity::Hovering;
  }
}

double Autopilot::pointAltitude(int32_t altitude) const {
  // Negative altitudes are flown at 0 m; the marker means the preset altitude as it stands on each
  // call.
  return altitude == kDefaultAltitudeMarker ? presetAltitude_ : std::max(0, altitude);
}

Demand Autopilot::goTo(const FlightModel& model, const Point& to, double altitude, double speed, double climb) const {
  Demand d;
  double n, e;
  model.offsetTo(to.latitude, to.longitude, n, e);
  const double distance = std::hypot(n, e);
  // Straight up first when low, so that it never sets off across the ground.
  const bool low = model.altitudeM() < std::min(altitude, kSafeTransitAltitudeM) - 0.5;
  // Example: target 20 m while 3 m up gives min(20, 5) - 0.5 = 4.5, so it is low and only climbs;
  // within 1 cm of the point the horizontal demand also stays 0, keeping the division by distance
  // away from 0.
  if (distance > 0.01 && !low) {
    // Slows down over the last metres instead of overshooting.
    const double v = std::min(speed, 0.6 * distance);
    // With speed 8 m/s and 5 m to go, v = min(8, 3) = 3 m/s along the unit vector to the point.
    d.north = n / distance * v;
    d.east = e / distance * v;
  }
  // 0.8 per second of the height error, capped by the vertical speed: 10 m below with a 3 m/s
  // limit demands 3 m/s.
  d.up = std::clamp(0.8 * (altitude - model.altitudeM()), -climb, climb);
  return d;
}

std::optional<double> Autopilot::wantedHeading(const FlightModel& model) const {
  if (courseLocked_) return courseLocked_;
  // Within 3 m of the camera target, or with a preset camera lock, no heading is demanded;
  // atan2(e, n) measures from north toward east.
  if (cameraLock_ && model.distanceTo(cameraLock_->latitude, cameraLock_->longitude) > 3.0) {
    double n, e;
    model.offsetTo(cameraLock_->latitude, cameraLock_->longitude, n, e);
    return std::atan2(e, n);
  }
  return std::nullopt;
}

void Autopilot::arrive(const FlightModel& model, const PathStore& path, bool newFirmware, AutopilotEvents& events) {
  const PathPointFrameFields* p = path.point(waypointIndex_ + 1);
  events.reachedPoint = waypointIndex_ + 1;
  // A snapshot mode above 4 leaves the previous mode and timer as they were; mode 1 takes one
  // photo here, and modes 2 to 4 start timed photos in step.
  if (p->snapshotLow <= kLastSnapshotMode) {
    snapshotMode_ = p->snapshotLow;
    snapshotDue_ = 0;
    if (snapshotMode_ == 1) events.photoDue = true;
  }
  // New firmware circles for the circle time; old firmware only when the speed
  // code, its circle flag there, asks for it.
  const bool circles = p->circleTime > 0 && (newFirmware || p->speedCode == 1);
  if (circles) {
    circleLeft_ = p->circleTime;
    circleCentre_ = {p->latitude, p->longitude};
    circleAngle_ = model.headingRad();
    holdAltitude_ = pointAltitude(p->altitude);
    activity_ = Activity::Circling;
  } else {
    nextPoint(model, path);
  }
}

void Autopilot::nextPoint(const FlightModel& model, const PathStore& path) {
  if (waypointIndex_ + 1 < path.count() && path.point(waypointIndex_ + 2)) {
    ++waypointIndex_;
    activity_ = Activity::Skyway;
  } else {
    // The path is done: wait at its last point.
    holdHere(model);
    activity_ = Activity::Hovering;
  }
}

Demand Autopilot::step(double dt, FlightModel& model, const PathStore& path, const ParameterStore& parameters,
                       bool newFirmware, AutopilotEvents& events) {
  zeroGyroLeft_ = std::max(0.0, zeroGyroLeft_ - dt);
  const double climb = parameters.verticalSpeedMs();
  const double cruise = parameters.maxFlightSpeedMs();
  Demand d;
  if (!model.engineOn()) {
    // An engine-off aircraft that reaches the ground outside a landing is reported once, because
    // the activity turns Grounded in the same step; in the air the activity stays and it falls
    // with zero demand.
    if (activity_ != Activity::Grounded && !model.airborne()) events.landed = true;
    if (!model.airborne()) activity_ = Activity::Grounded;
    return d;
  }
  switch (activity_) {
    case Activity::Grounded:
      return d;
    case Activity::TakingOff:
      d = goTo(model, hold_, holdAltitude_, cruise, climb);
      if (std::abs(model.altitudeM() - holdAltitude_) < 0.5) activity_ = Activity::Hovering;
      break;
    case Activity::Hovering:
      d = goTo(model, hold_, holdAltitude_, cruise, climb);
      break;
    case Activity::Skyway: {
      const PathPointFrameFields* p = path.point(waypointIndex_ + 1);
      if (!p || waypointIndex_ >= path.count()) {
        holdHere(model);
        activity_ = Activity::Hovering;
        break;
      }
      const double altitude = pointAltitude(p->altitude);
      // New firmware reads the speed code in 0.04 m/s steps, so code 100 flies at 4 m/s; otherwise
      // the cruise speed applies.
      const double legSpeed = newFirmware && p->speedCode > 0 ? p->speedCode * 0.04 : cruise;
      d = goTo(model, {p->latitude, p->longitude}, altitude, legSpeed, climb);
      if (model.distanceTo(p->latitude, p->longitude) < kArrivalRadiusM &&
          std::abs(model.altitudeM() - altitude) < kArrivalHeightM)
        arrive(model, path, newFirmware, events);
      break;
    }
    case Activity::Circling: {
      circleLeft_ -= dt;
      // The angle advances by 2 / 8 = 0.25 rad/s, one full circle in about 25 s.
      circleAngle_ += kCircleSpeedMs / kCircleRadiusM * dt;
      double n, e;
      model.offsetTo(circleCentre_.latitude, circleCentre_.longitude, n, e);
      // Tangential speed round the centre, and a pull back onto the circle.
      const double r = std::hypot(n, e);
      // n and e point from the aircraft to the centre, so outside 8 m the pull is inward and
      // inside it pushes outward: at r = 12 m it adds 0.5 × 4 = 2 m/s toward the centre.
      const double radial = r > 0.01 ? 0.5 * (r - kCircleRadiusM) / r : 0;
      d.north = -std::sin(circleAngle_) * kCircleSpeedMs + n * radial;
      d.east = std::cos(circleAngle_) * kCircleSpeedMs + e * radial;
      d.up = std::clamp(0.8 * (holdAltitude_ - model.altitudeM()), -climb, climb);
      if (circleLeft_ <= 0) nextPoint(model, path);
      break;
    }
    case Activity::FlyingTo:
      d = goTo(model, target_, holdAltitude_ > 0 ? holdAltitude_ : presetAltitude_, cruise, climb);
      break;
    case Activity::Landing: {
      const Point home{homeLatitude_, homeLongitude_};
      // The descent latches, and stays on even if gusts push the aircraft back beyond 2 m.
      if (!landingDescent_ && model.distanceTo(home.latitude, home.longitude) < kArrivalRadiusM) landingDescent_ = true;
      if (!landingDescent_) {
        // Flies home no lower than 5 m; from below 4.5 m goTo first climbs straight up.
        d = goTo(model, home, std::max(model.altitudeM(), kSafeTransitAltitudeM), cruise, climb);
      } else {
        d = goTo(model, home, model.altitudeM(), cruise, climb);
        // Slower over the last metres, for a soft touch-down.
        d.up = model.altitudeM() > kTouchDownHeightM ? -std::min(climb, kLandingSpeedMs) : -kTouchDownSpeedMs;
        if (model.altitudeM() < 0.05 && model.velocityUp() <= 0) {
          model.setEngine(false);
          activity_ = Activity::Grounded;
          events.landed = true;
          return Demand{};
        }
      }
      break;
    }
    case Activity::Sticks: {
      // Elevator below neutral flies forward; the heading turns the stick frame into north and
      // east, so at heading π/2 a forward 2 m/s becomes 2 m/s east.
      const double forward = -StickInput::deflection(sticks_.elevator) * cruise;
      const double right = StickInput::deflection(sticks_.aileron) * cruise;
      const double c = std::cos(model.headingRad()), s = std::sin(model.headingRad());
      d.north = forward * c - right * s;
      d.east = forward * s + right * c;
      d.up = StickInput::deflection(sticks_.throttle) * climb;
      d.headingRad = model.headingRad() + StickInput::deflection(sticks_.rudder) * kStickYawRate * dt;
      break;
    }
  }
  // Timed photos run only on the skyway; while circling the timer pauses without resetting. Mode 2
  // shoots every 2 s, mode 3 every 5 s, mode 4 every 1 s.
  if (activity_ == Activity::Skyway && snapshotMode_ >= 2 && snapshotMode_ <= kLastSnapshotMode) {
    snapshotDue_ += dt;
    if (snapshotDue_ >= kSnapshotIntervals[snapshotMode_ - 2]) {
      snapshotDue_ = 0;
      events.photoDue = true;
    }
  }
  // Every activity except Sticks takes its heading from a course or camera lock, or leaves it
  // free.
  if (activity_ != Activity::Sticks) d.headingRad = wantedHeading(model);
  return d;
}

}  // namespace tarsel::sim
