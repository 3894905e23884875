#include "record/export_csv.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "record/gps_time.h"

namespace tarsel {
namespace {

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

std::string format(const char* pattern, ...) {
  char text[64];
  va_list args;
  va_start(args, pattern);
  std::vsnprintf(text, sizeof text, pattern, args);
  va_end(args);
  return text;
}

std::string number(long value) {
  return std::to_string(value);
}

struct Column {
  const char* name;
  std::string (*value)(const AircraftState&);
};

// In the order of the record's layout.
const Column kColumns[] = {
    {"latitude_deg", [](const AircraftState& s) { return format("%.7f", s.latitude()); }},
    {"longitude_deg", [](const AircraftState& s) { return format("%.7f", s.longitude()); }},
    {"gps_altitude_m", [](const AircraftState& s) { return format("%.3f", s.altitudeM()); }},
    {"position_check", [](const AircraftState& s) { return format("%.7g", s.positionCheck()); }},
    {"heading_deg", [](const AircraftState& s) { return format("%.2f", s.headingRad() * kDegreesPerRadian); }},
    {"satellites", [](const AircraftState& s) { return number(s.satellites()); }},
    {"gps_date_utc", [](const AircraftState& s) { return gpsDateText(s); }},
    {"gps_time_utc", [](const AircraftState& s) { return gpsTimeText(s); }},
    {"waypoints_stored", [](const AircraftState& s) { return number(s.storedWaypointCount()); }},
    {"rudder", [](const AircraftState& s) { return number(s.rudder()); }},
    {"elevator", [](const AircraftState& s) { return number(s.elevator()); }},
    {"aileron", [](const AircraftState& s) { return number(s.aileron()); }},
    {"throttle", [](const AircraftState& s) { return number(s.throttle()); }},
    {"balance_rudder", [](const AircraftState& s) { return number(s.balanceRudder()); }},
    {"balance_elevator", [](const AircraftState& s) { return number(s.balanceElevator()); }},
    {"balance_aileron", [](const AircraftState& s) { return number(s.balanceAileron()); }},
    {"real_throttle", [](const AircraftState& s) { return number(s.realThrottle()); }},
    {"xekf_velx", [](const AircraftState& s) { return number(s.xekfVelx()); }},
    {"serial_number", [](const AircraftState& s) { return number(s.serialNumber()); }},
    {"compass_m1", [](const AircraftState& s) { return number(s.compass(1)); }},
    {"unused_45", [](const AircraftState& s) { return number(s.at(45)); }},
    {"distance_home_m", [](const AircraftState& s) { return number(s.distanceHomeM()); }},
    {"locked_radius_m", [](const AircraftState& s) { return number(s.lockedRadiusM()); }},
    {"altitude_m", [](const AircraftState& s) { return format("%.1f", s.altitudeDm() / 10.0); }},
    {"gps_velx_cm_s", [](const AircraftState& s) { return number(s.gpsVelxCm()); }},
    {"control_mode", [](const AircraftState& s) { return number(s.controlMode()); }},
    {"shake", [](const AircraftState& s) { return number(s.shake()); }},
    {"unused_55", [](const AircraftState& s) { return number(s.at(55)); }},
    {"vibration", [](const AircraftState& s) { return number(s.vibration()); }},
    {"unused_57", [](const AircraftState& s) { return number(s.at(57)); }},
    {"static_z", [](const AircraftState& s) { return number(s.staticZ()); }},
    {"static_y", [](const AircraftState& s) { return number(s.staticY()); }},
    {"pitch_deg", [](const AircraftState& s) { return number(s.pitchDeg()); }},
    {"roll_deg", [](const AircraftState& s) { return number(s.rollDeg()); }},
    {"supply_v", [](const AircraftState& s) { return format("%.2f", s.supplyVolts()); }},
    {"static_x", [](const AircraftState& s) { return number(s.staticX()); }},
    {"current_waypoint_index", [](const AircraftState& s) { return number(s.currentWaypointIndex()); }},
    {"flight_mode", [](const AircraftState& s) { return number(s.flightMode()); }},
    {"battery_used_mah", [](const AircraftState& s) { return number(s.batteryUsedMah()); }},
    {"unused_78", [](const AircraftState& s) { return number(s.at(78)); }},
    {"xekf_veld", [](const AircraftState& s) { return number(s.xekfVeld()); }},
    {"rudder_centre", [](const AircraftState& s) { return number(s.rudderCentre()); }},
    {"elevator_centre", [](const AircraftState& s) { return number(s.elevatorCentre()); }},
    {"aileron_centre", [](const AircraftState& s) { return number(s.aileronCentre()); }},
    {"xekf_vely", [](const AircraftState& s) { return number(s.xekfVely()); }},
    {"preset_altitude_m", [](const AircraftState& s) { return format("%.1f", s.presetAltitudeDm() / 10.0); }},
    {"photo_number", [](const AircraftState& s) { return number(s.photoNumber()); }},
    {"compass_m2", [](const AircraftState& s) { return number(s.compass(2)); }},
    {"compass_m3", [](const AircraftState& s) { return number(s.compass(3)); }},
    {"compass_m4", [](const AircraftState& s) { return number(s.compass(4)); }},
    {"compass_m5", [](const AircraftState& s) { return number(s.compass(5)); }},
    {"compass_m6", [](const AircraftState& s) { return number(s.compass(6)); }},
    {"battery_current_a", [](const AircraftState& s) { return number(s.batteryCurrentA()); }},
    {"gps_vely_cm_s", [](const AircraftState& s) { return number(s.gpsVelyCm()); }},
    {"ap_version", [](const AircraftState& s) { return number(s.apVersion()); }},
};

}  // namespace

void writeCsv(std::ostream& out, std::span<const AircraftState> records) {
  std::string line;
  for (const Column& column : kColumns) {
    if (!line.empty()) line += ',';
    line += column.name;
  }
  out << line << '\n';
  for (const AircraftState& state : records) {
    line.clear();
    for (const Column& column : kColumns) {
      if (&column != kColumns) line += ',';
      line += column.value(state);
    }
    out << line << '\n';
  }
}

}  // namespace tarsel
