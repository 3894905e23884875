/*
 * Writes aircraft state records as CSV. A fixed table pairs each header name with a writer that
 * formats one field of an AircraftState into ExportText. The constructor writes the header row,
 * add appends one row per record, and finish flushes the text. Header and rows are both produced
 * by walking the same table, so each row has exactly one field per header name, in the same order.
 * writeCsv runs the three steps in order for one batch.
 */
#include "record/export_csv.h"

#include "record/gps_time.h"

namespace tarsel {
namespace {

// Heading is stored in radians and written in degrees with two decimals; for example, 1.5708 rad
// becomes 90.00. Altitudes stored in decimetres are divided by 10.0 and written with one decimal,
// so 1234 becomes 123.4.
constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

struct Column {
  // The header text of the column.
  const char* name;
  // A plain function pointer, which the captureless lambdas in the table convert to. It writes
  // only the value; commas and line ends come from the loops. The date and time writers reserve
  // room in the text and advance by what putGpsDate or putGpsTime returns.
  void (*write)(ExportText&, const AircraftState&);
};

// In the order of the record's layout.
const Column kColumns[] = {
    {"latitude_deg", [](ExportText& t, const AircraftState& s) { t.fixed(s.latitude(), 7); }},
    {"longitude_deg", [](ExportText& t, const AircraftState& s) { t.fixed(s.longitude(), 7); }},
    {"gps_altitude_m", [](ExportText& t, const AircraftState& s) { t.fixed(s.altitudeM(), 3); }},
    {"position_check", [](ExportText& t, const AircraftState& s) { t.general(s.positionCheck(), 7); }},
    {"heading_deg", [](ExportText& t, const AircraftState& s) { t.fixed(s.headingRad() * kDegreesPerRadian, 2); }},
    {"satellites", [](ExportText& t, const AircraftState& s) { t.integer(s.satellites()); }},
    {"gps_date_utc",
     [](ExportText& t, const AircraftState& s) { t.advance(putGpsDate(t.reserve(kGpsDateTextMax), s)); }},
    {"gps_time_utc",
     [](ExportText& t, const AircraftState& s) { t.advance(putGpsTime(t.reserve(kGpsTimeTextMax), s)); }},
    {"waypoints_stored", [](ExportText& t, const AircraftState& s) { t.integer(s.storedWaypointCount()); }},
    {"rudder", [](ExportText& t, const AircraftState& s) { t.integer(s.rudder()); }},
    {"elevator", [](ExportText& t, const AircraftState& s) { t.integer(s.elevator()); }},
    {"aileron", [](ExportText& t, const AircraftState& s) { t.integer(s.aileron()); }},
    {"throttle", [](ExportText& t, const AircraftState& s) { t.integer(s.throttle()); }},
    {"balance_rudder", [](ExportText& t, const AircraftState& s) { t.integer(s.balanceRudder()); }},
    {"balance_elevator", [](ExportText& t, const AircraftState& s) { t.integer(s.balanceElevator()); }},
    {"balance_aileron", [](ExportText& t, const AircraftState& s) { t.integer(s.balanceAileron()); }},
    {"real_throttle", [](ExportText& t, const AircraftState& s) { t.integer(s.realThrottle()); }},
    {"xekf_velx", [](ExportText& t, const AircraftState& s) { t.integer(s.xekfVelx()); }},
    {"serial_number", [](ExportText& t, const AircraftState& s) { t.integer(s.serialNumber()); }},
    {"compass_m1", [](ExportText& t, const AircraftState& s) { t.integer(s.compass(1)); }},
    {"unused_45", [](ExportText& t, const AircraftState& s) { t.integer(s.at(45)); }},
    {"distance_home_m", [](ExportText& t, const AircraftState& s) { t.integer(s.distanceHomeM()); }},
    {"locked_radius_m", [](ExportText& t, const AircraftState& s) { t.integer(s.lockedRadiusM()); }},
    {"altitude_m", [](ExportText& t, const AircraftState& s) { t.fixed(s.altitudeDm() / 10.0, 1); }},
    {"gps_velx_cm_s", [](ExportText& t, const AircraftState& s) { t.integer(s.gpsVelxCm()); }},
    {"control_mode", [](ExportText& t, const AircraftState& s) { t.integer(s.controlMode()); }},
    {"shake", [](ExportText& t, const AircraftState& s) { t.integer(s.shake()); }},
    {"unused_55", [](ExportText& t, const AircraftState& s) { t.integer(s.at(55)); }},
    {"vibration", [](ExportText& t, const AircraftState& s) { t.integer(s.vibration()); }},
    {"unused_57", [](ExportText& t, const AircraftState& s) { t.integer(s.at(57)); }},
    {"static_z", [](ExportText& t, const AircraftState& s) { t.integer(s.staticZ()); }},
    {"static_y", [](ExportText& t, const AircraftState& s) { t.integer(s.staticY()); }},
    {"pitch_deg", [](ExportText& t, const AircraftState& s) { t.integer(s.pitchDeg()); }},
    {"roll_deg", [](ExportText& t, const AircraftState& s) { t.integer(s.rollDeg()); }},
    {"supply_v", [](ExportText& t, const AircraftState& s) { t.fixed(s.supplyVolts(), 2); }},
    {"static_x", [](ExportText& t, const AircraftState& s) { t.integer(s.staticX()); }},
    {"current_waypoint_index", [](ExportText& t, const AircraftState& s) { t.integer(s.currentWaypointIndex()); }},
    {"flight_mode", [](ExportText& t, const AircraftState& s) { t.integer(s.flightMode()); }},
    {"battery_used_mah", [](ExportText& t, const AircraftState& s) { t.integer(s.batteryUsedMah()); }},
    {"unused_78", [](ExportText& t, const AircraftState& s) { t.integer(s.at(78)); }},
    {"xekf_veld", [](ExportText& t, const AircraftState& s) { t.integer(s.xekfVeld()); }},
    {"rudder_centre", [](ExportText& t, const AircraftState& s) { t.integer(s.rudderCentre()); }},
    {"elevator_centre", [](ExportText& t, const AircraftState& s) { t.integer(s.elevatorCentre()); }},
    {"aileron_centre", [](ExportText& t, const AircraftState& s) { t.integer(s.aileronCentre()); }},
    {"xekf_vely", [](ExportText& t, const AircraftState& s) { t.integer(s.xekfVely()); }},
    {"preset_altitude_m", [](ExportText& t, const AircraftState& s) { t.fixed(s.presetAltitudeDm() / 10.0, 1); }},
    {"photo_number", [](ExportText& t, const AircraftState& s) { t.integer(s.photoNumber()); }},
    {"compass_m2", [](ExportText& t, const AircraftState& s) { t.integer(s.compass(2)); }},
    {"compass_m3", [](ExportText& t, const AircraftState& s) { t.integer(s.compass(3)); }},
    {"compass_m4", [](ExportText& t, const AircraftState& s) { t.integer(s.compass(4)); }},
    {"compass_m5", [](ExportText& t, const AircraftState& s) { t.integer(s.compass(5)); }},
    {"compass_m6", [](ExportText& t, const AircraftState& s) { t.integer(s.compass(6)); }},
    {"battery_current_a", [](ExportText& t, const AircraftState& s) { t.integer(s.batteryCurrentA()); }},
    {"gps_vely_cm_s", [](ExportText& t, const AircraftState& s) { t.integer(s.gpsVelyCm()); }},
    {"ap_version", [](ExportText& t, const AircraftState& s) { t.integer(s.apVersion()); }},
};

}  // namespace

// The header is written as soon as the object is made, so the output starts with it even if add is
// never called.
CsvExport::CsvExport(std::ostream& out) : text_(out) {
  for (const Column& column : kColumns) {
    // Comparing against the table's first element skips the comma before the first name, so there
    // is no leading or trailing comma; three columns give "a,b,c".
    if (&column != kColumns) text_.character(',');
    text_.text(column.name);
  }
  text_.character('\n');
}

// An empty span adds nothing. Repeated calls append rows after the earlier ones, under the one
// header.
void CsvExport::add(std::span<const AircraftState> records) {
  for (const AircraftState& state : records) {
    for (const Column& column : kColumns) {
      // This uses the same first-column test as the header, so each row has as many fields as the
      // header has names.
      if (&column != kColumns) text_.character(',');
      column.write(text_, state);
    }
    // Each record ends its own line, matching the header's closing newline.
    text_.character('\n');
  }
}

void CsvExport::finish() {
  // This is meant to be called after the last add; it calls flush on the ExportText.
  text_.flush();
}

void writeCsv(std::ostream& out, std::span<const AircraftState> records) {
  // Constructing the object writes the header, then the rows are added, then finish is called, in
  // the order the class needs.
  CsvExport csv(out);
  csv.add(records);
  csv.finish();
}

}  // namespace tarsel
