#pragma once

// The texts and colours the flight data panel shows for one status record. Pure
// functions of the record, so that every rule of the panel can be checked
// without a screen; the widgets only copy the results into their fields.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_catalogue.h"

#include "link/aircraft_state.h"
#include "link/state_readouts.h"

namespace tarsel {

// The background of a readout. Coloured readouts are solid with black text;
// the default one is transparent over the page.
enum class FieldColour { Default, Red, Green, Yellow };

struct FieldText {
  std::string text;
  FieldColour colour = FieldColour::Default;
  bool operator==(const FieldText&) const = default;
};

// A two-byte value built from a high and a low byte, read unsigned and taken
// as negative only above 32768: 32768 itself stays positive, as the AP's own
// readouts have always shown it.
int s16(uint8_t hi, uint8_t lo);
inline int s16(const AircraftState& s, size_t hi, size_t lo) {
  return s16(s.at(hi), s.at(lo));
}

// ---- Flight control panel ---------------------------------------------------

struct ControlPanelTexts {
  std::string altitude;  // "Altitude %d m"
  std::string attitude;  // "AI L %d,U %d" and its quadrants
  int flightMode = kNoFlightMode;
  std::string targetWaypoint;  // current waypoint (1-based) / waypoints in the AP
  std::string flightAltitude;  // "%d"
  std::string lockedRadius;    // "Locked Radius：%d m" (full-width colon)
  bool operator==(const ControlPanelTexts&) const = default;
};
ControlPanelTexts controlPanelTexts(const AircraftState& s);

// The instruments' inputs: metres for the altimeter, degrees for the attitude
// indicator (pitch, then the roll with its sign turned).
struct InstrumentInputs {
  double altitudeM = 0, presetAltitudeM = 0;
  double pitchDeg = 0, negatedRollDeg = 0;
};
InstrumentInputs instrumentInputs(const AircraftState& s);

// The panel's texts in the edition's words, numbers filled in.
std::string panelAltitudeText(int metres);                   // "Altitude %d m"
std::string panelAttitudeText(int64_t roll, int64_t pitch);  // "AI " and the angles
std::string lockedRadiusText(int metres);                    // "Locked Radius：%d m"
std::string pathLengthText(double km);                       // "Path Length %.1f km"

// ---- "FlightData" page ------------------------------------------------------

// A stick against its captured centre: "MP" within the dead band, else the
// letter for the side and the distance.
std::string stickText(uint8_t position, uint8_t centre, int deadBand, char above, char below);

FieldText vibrateText(uint8_t v);

// "Turn the motor imbalance%d" (turn) or "Reverse motor imbalance%d".
std::string motorImbalanceText(bool turn, int amount);
// Every wording the motor balance and RC readouts can show, widest numbers
// filled in, so that their fields fit them in either edition.
std::vector<std::string> motorBalanceWordings();
std::vector<std::string> rcWordings();

enum class MotorBalanceState { StopEvaluation, NotToTakeOff, Imbalance, Good };
struct MotorBalance {
  MotorBalanceState state = MotorBalanceState::Good;
  int amount = 0;  // |byte 36 - byte 80|
  FieldText field;
};
MotorBalance motorBalance(const AircraftState& s);

struct FlightDataTexts {
  FieldText gpsTime, satellites, latitude, longitude;
  FieldText gpsVelx, gpsVely, xekfVelx, xekfVely, xekfVeld;
  FieldText shake, vibrate, rudder, elevator, aileron, throttle;
  FieldText motorBalance, balanceElevator, balanceAileron, realThrottle, rc;
  bool operator==(const FlightDataTexts&) const = default;
};
FlightDataTexts flightDataTexts(const AircraftState& s);

// ---- "OtherData" page -------------------------------------------------------

// The attitude from the static vector, "L %d,U %d" and its quadrants. A vector
// with no direction (all zero, as in records made from GPS sentences) reads as
// level rather than as a meaningless number.
std::string staticAngleText(int x, int y, int z);

struct OtherDataTexts {
  std::string apVersion;
  std::optional<std::string> serialNumber;  // absent: the field keeps its text
  std::string courseAngle, aiAngle, staticAngle;
  std::string battCurrent, battMah, apVolt, distanceHome, photoNum;
  double volts = 0;
  bool operator==(const OtherDataTexts&) const = default;
};
OtherDataTexts otherDataTexts(const AircraftState& s);

// ---- Compass page -----------------------------------------------------------

std::array<std::string, 6> compassTexts(const AircraftState& s);  // "M1".."M6"

// "Magnet Num" as the operator typed it: the leading integer, and 1 for 0, for
// a negative count or for text that is no number.
int magnetNumFrom(std::string_view text);
inline constexpr int kDefaultMagnetNum = 1;

}  // namespace tarsel
