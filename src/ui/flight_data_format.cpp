/*
 * Turns one aircraft state record into the strings and colours shown by the control panel and by
 * the flight data, other data and compass pages. Every text goes through one bounded printf
 * helper. Worded texts first look up their format in the text catalogue under one context, so the
 * edition's translation supplies it. Colour rules are plain thresholds on record values, and the
 * motor balance check takes the first of four cases that applies. Nothing here keeps state between
 * calls.
 */
#include "ui/flight_data_format.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "base/text_catalogue.h"

namespace tarsel {
namespace {

// The attribute lets the compiler check each call's arguments against its format string.
std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatText(const char* format, ...) {
  char buffer[128];
  va_list args;
  va_start(args, format);
  // vsnprintf returns the length the whole text would need, which can exceed the buffer; a
  // 200-character result is cut to the 127 characters that fit before the terminator.
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  // A negative count means an encoding failure, shown as an empty text.
  if (n < 0) return {};
  return std::string(buffer, size_t(n) < sizeof buffer ? size_t(n) : sizeof buffer - 1);
}

FieldText plain(std::string text) {
  return {std::move(text), FieldColour::Default};
}

// Only two outcomes, so a readout judged this way is never yellow.
FieldColour greenWhen(bool good) {
  return good ? FieldColour::Green : FieldColour::Red;
}

constexpr double kRadToDeg = 57.295780490442965;
constexpr double kVoltsPerCount = 0.0048828125;  // 5 V over the AP's 10-bit converter
constexpr int kSerialNumberFloor = 10000;        // smaller values are not serial numbers

}  // namespace

// Example: hi 0x80, lo 0x01 gives 32769, which reads as -32767; hi 0xFF, lo 0xFF gives -1.
int s16(uint8_t hi, uint8_t lo) {
  int v = hi * 256 + lo;
  return v > 32768 ? v - 65536 : v;
}

ControlPanelTexts controlPanelTexts(const AircraftState& s) {
  ControlPanelTexts t;
  t.altitude = panelAltitudeText(s.altitudeWholeM());
  t.attitude = panelAttitudeText(s.rollDeg(), s.pitchDeg());
  t.flightMode = flightModeSelection(s.flightMode());
  // The stored count is read as a signed byte, so 200 shows as -56; the index is 0-based and shown
  // 1-based, so index 2 of 5 reads "3/5".
  t.targetWaypoint = formatText("%d/%d", s.currentWaypointIndex() + 1, int(int8_t(s.storedWaypointCount())));
  t.flightAltitude = formatText("%d", s.altitudeWholeM());
  t.lockedRadius = lockedRadiusText(s.lockedRadiusM());
  return t;
}

InstrumentInputs instrumentInputs(const AircraftState& s) {
  return {double(s.altitudeWholeM()), double(s.presetAltitudeWholeM()), double(s.pitchDeg()), -double(s.rollDeg())};
}

std::string panelAltitudeText(int metres) {
  // The format comes from the catalogue, so a translation may reword it but must keep exactly one
  // %d for the metres.
  return tarsel::formatText(translatedText("tarsel::FlightDataFormat", "Altitude %d m"), metres);
}

std::string panelAttitudeText(int64_t roll, int64_t pitch) {
  return translatedText("tarsel::FlightDataFormat", "AI ") + attitudeAnglesText(roll, pitch);
}

std::string lockedRadiusText(int metres) {
  return tarsel::formatText(translatedText("tarsel::FlightDataFormat", "Locked Radius\uFF1A%d m"), metres);
}

std::string pathLengthText(double km) {
  return tarsel::formatText(translatedText("tarsel::FlightDataFormat", "Path Length %.1f km"), km);
}

std::string stickText(uint8_t position, uint8_t centre, int deadBand, char above, char below) {
  // Example: position 130, centre 128 and dead band 1 give distance 2 on the side above centre,
  // "R2" for the rudder; 129 would read "MP".
  int d = std::abs(int(position) - int(centre));
  if (d <= deadBand) return translatedText("tarsel::FlightDataFormat", "MP");
  return formatText("%c%d", centre < position ? above : below, d);
}

FieldText vibrateText(uint8_t v) {
  // One byte carries both the axis, by hundreds, and the reading: 150 reads "R-L50" and is red,
  // 205 reads "U-D5" and is green.
  const char* axis = v < 100 ? "F-B" : v < 200 ? "R-L" : "U-D";
  int shown = v < 100 ? v : v < 200 ? v - 100 : v - 200;
  return {formatText("%s%d", axis, shown), greenWhen(shown <= 10)};
}

std::string motorImbalanceText(bool turn, int amount) {
  return turn ? tarsel::formatText(translatedText("tarsel::FlightDataFormat", "Turn the motor imbalance%d"), amount)
              : tarsel::formatText(translatedText("tarsel::FlightDataFormat", "Reverse motor imbalance%d"), amount);
}

std::vector<std::string> motorBalanceWordings() {
  return {translatedText("tarsel::FlightDataFormat", "Operation,Stop evaluation"),
          translatedText("tarsel::FlightDataFormat", "Not to take off"), motorImbalanceText(true, 255),
          motorImbalanceText(false, 255), translatedText("tarsel::FlightDataFormat", "Good")};
}

std::vector<std::string> rcWordings() {
  return {translatedText("tarsel::FlightDataFormat", "Disable"), translatedText("tarsel::FlightDataFormat", "Enable")};
}

MotorBalance motorBalance(const AircraftState& s) {
  MotorBalance b;
  // The amount is measured even when another case wins, so callers see it in every state.
  b.amount = std::abs(int(s.balanceRudder()) - int(s.rudderCentre()));
  // The cases are tried in order and the first that applies wins: a rudder 3 or more off centre
  // hides even a large imbalance.
  if (std::abs(int(s.rudder()) - int(s.rudderCentre())) >= 3) {
    // The rudder is being worked: the motors cannot be judged now.
    b.state = MotorBalanceState::StopEvaluation;
    b.field = {translatedText("tarsel::FlightDataFormat", "Operation,Stop evaluation"), FieldColour::Yellow};
  } else if (s.flightMode() == 0 && throttleValue(s.throttle()) < 20) {
    b.state = MotorBalanceState::NotToTakeOff;
    b.field = {translatedText("tarsel::FlightDataFormat", "Not to take off"), FieldColour::Yellow};
  } else if (b.amount > 3) {
    b.state = MotorBalanceState::Imbalance;
    b.field = {motorImbalanceText(s.balanceRudder() < s.rudderCentre(), b.amount), FieldColour::Red};
  } else {
    b.state = MotorBalanceState::Good;
    b.field = {translatedText("tarsel::FlightDataFormat", "Good"), FieldColour::Green};
  }
  return b;
}

FlightDataTexts flightDataTexts(const AircraftState& s) {
  FlightDataTexts t;
  // The hour is shown in the operators' time zone, UTC + 8, without carrying
  // into the date: hour 20 reads 28.
  t.gpsTime = plain(
      formatText("%d-%02d-%02d %02d:%02d:%02d", s.year(), s.month(), s.day(), s.hour() + 8, s.minute(), s.second()));
  // Green needs six satellites or more; fewer is red.
  t.satellites = {formatText("%d ", s.satellites()), greenWhen(s.satellites() > 5)};
  t.latitude = plain(formatText("%.7lf", double(s.latitude())));
  t.longitude = plain(formatText("%.7lf", double(s.longitude())));
  // Each velocity is built from two record bytes, the high byte's index given first.
  t.gpsVelx = plain(formatText("%d ", s16(s, 51, 50)));
  t.gpsVely = plain(formatText("%d ", s16(s, 95, 94)));
  t.xekfVelx = plain(formatText("%d ", s16(s, 40, 41)));
  t.xekfVely = plain(formatText("%d ", s16(s, 83, 93)));
  t.xekfVeld = plain(formatText("%d ", s16(s, 79, 89)));
  // Shake up to 10 is green, above it red.
  t.shake = {formatText("%d", s.shake()), s.shake() > 10 ? FieldColour::Red : FieldColour::Green};
  t.vibrate = vibrateText(s.vibration());
  t.rudder = plain(stickText(s.rudder(), s.rudderCentre(), 1, 'R', 'L'));
  t.elevator = plain(stickText(s.elevator(), s.elevatorCentre(), 1, 'R', 'L'));
  t.aileron = plain(stickText(s.aileron(), s.aileronCentre(), 1, 'D', 'P'));
  int throttle = throttleValue(s.throttle());
  // Green only for 41 to 57 inclusive; anything else is red.
  t.throttle = {formatText("%d", throttle), greenWhen(throttle >= 41 && throttle <= 57)};
  t.motorBalance = motorBalance(s).field;
  t.balanceElevator = plain(stickText(s.balanceElevator(), s.elevatorCentre(), 0, 'R', 'L'));
  t.balanceAileron = plain(stickText(s.balanceAileron(), s.aileronCentre(), 0, 'D', 'P'));
  int real = throttleValue(s.realThrottle());
  // Below 40 is yellow, above 65 red, and 40 to 65 green.
  t.realThrottle = {formatText("%d", real), real < 40   ? FieldColour::Yellow
                                            : real > 65 ? FieldColour::Red
                                                        : FieldColour::Green};
  // Wording and colour test different values: 1 reads "Disable" on green, 0 reads "Enable" on red,
  // and any other value "Enable" on green.
  t.rc = {s.controlMode() == 1 ? translatedText("tarsel::FlightDataFormat", "Disable")
                               : translatedText("tarsel::FlightDataFormat", "Enable"),
          s.controlMode() == 0 ? FieldColour::Red : FieldColour::Green};
  return t;
}

std::string staticAngleText(int x, int y, int z) {
  // With x at 0 the quotient is infinite and the roll comes out as plus or minus 90; with x and z
  // both 0 it is NaN.
  double roll = std::atan(-double(z) / double(x)) * kRadToDeg;
  // The arctangent only tells half the circle; the sign of X picks the half.
  if (x * 0.002522 < 0) roll += 180;
  // Only the product's sign matters, so any negative x adds 180, and the result is wrapped into
  // -180..180. Example: x -1, z 1 gives atan(1) = 45, plus 180 is 225, wrapped to -135, read "R
  // 135".
  if (roll > 180) roll -= 360;
  if (roll < -180) roll += 360;
  // The pitch is the angle of y out of the x-z plane, within -90..90.
  double pitch = std::atan(double(y) / std::sqrt(double(z) * z + double(x) * x)) * kRadToDeg;
  // A NaN passes through the wrap unchanged, since every comparison with it is false, and is
  // replaced only here.
  if (!std::isfinite(roll)) roll = 0;
  if (!std::isfinite(pitch)) pitch = 0;
  // Sides are chosen before truncation, so -0.4 degrees reads "R 0".
  return formatText("%c %d,%c %d", roll >= 0 ? 'L' : 'R', int(std::fabs(roll)), pitch >= 0 ? 'U' : 'D',
                    int(std::fabs(pitch)));
}

OtherDataTexts otherDataTexts(const AircraftState& s) {
  OtherDataTexts t;
  t.apVersion = formatText("%d", s.apVersion());
  // Exactly 10000 still counts as no serial number, since the test is strictly greater.
  if (s.serialNumber() > kSerialNumberFloor) t.serialNumber = formatText("%d", s.serialNumber());
  // The heading arrives in radians and is shown in degrees with one decimal.
  t.courseAngle = formatText("%.1lf", double(s.headingRad()) * 180 / std::numbers::pi);
  t.aiAngle = attitudeAnglesText(s.rollDeg(), s.pitchDeg());
  t.staticAngle = staticAngleText(s16(s, 73, 72), s16(s, 61, 60), s16(s, 59, 58));
  t.battCurrent = formatText("%d A", s.batteryCurrentA());
  t.battMah = formatText("%d mAH", s.batteryUsedMah());
  // Example: 820 counts give 4.00390625, shown as "4.00 V"; the unrounded value is kept for
  // callers.
  t.volts = s.supplyRaw() * kVoltsPerCount;
  t.apVolt = formatText("%.2lf V", t.volts);
  t.distanceHome = formatText("%u m", s.distanceHomeM());
  t.photoNum = formatText("%d", s.photoNumber());
  return t;
}

std::array<std::string, 6> compassTexts(const AircraftState& s) {
  std::array<std::string, 6> t;
  // The record's compass readings are numbered from 1, so M1 is compass(1).
  for (int i = 0; i < 6; ++i) t[i] = formatText("%d", s.compass(i + 1));
  return t;
}

int magnetNumFrom(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  // Only a minus makes the count negative; a plus is skipped.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  // Digits are read up to the first non-digit, so "12abc" gives 12 and "abc" gives 0.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // The test runs after a digit is added, so the returned value can reach at most 10000009.
    if (value > 1000000) break;  // far beyond any magnet count; stop before overflow
  }
  // Zero, any minus sign (even "-0") and empty text all give the default.
  if (negative || value < 1) return kDefaultMagnetNum;
  return int(value);
}

}  // namespace tarsel
