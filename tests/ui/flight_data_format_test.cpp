/*
 * Tests how the aircraft state record turns into readout texts. Each case fills chosen bytes or
 * typed values of an AircraftState, runs flightDataTexts, controlPanelTexts, otherDataTexts,
 * motorBalance or one of the smaller helpers, and compares the text, colour or number a readout
 * would show. A data-driven case pairs a slot ending in _data, which adds the rows, with the slot
 * of the same name, which fetches one row at a time through QFETCH or QTEST.
 */
#include <QTest>

#include <climits>
#include <initializer_list>
#include <utility>

#include "ui/flight_data_format.h"

namespace tarsel {
namespace {

using Bytes = std::initializer_list<std::pair<size_t, uint8_t>>;

// Sets each listed offset to its byte and leaves every other byte as a fresh AircraftState holds
// it; offsets are not checked against the record's size here.
AircraftState record(Bytes bytes) {
  AircraftState s;
  for (auto [offset, value] : bytes) s.bytes()[offset] = value;
  return s;
}

QString q(const std::string& s) {
  return QString::fromStdString(s);
}

}  // namespace

class FlightDataFormatTest : public QObject {
  Q_OBJECT

 private slots:
  // Apart from one value the expected reading is plain signed: 0x80,0x01 is 32769 - 65536 =
  // -32767, yet 0x80,0x00 stays 32768 instead of -32768.
  void twoByteValuesKeep32768Positive_data() {
    QTest::addColumn<int>("hi");
    QTest::addColumn<int>("lo");
    QTest::addColumn<int>("value");
    QTest::newRow("zero") << 0 << 0 << 0;
    QTest::newRow("largest positive") << 0x7F << 0xFF << 32767;
    QTest::newRow("32768 stays positive") << 0x80 << 0x00 << 32768;
    QTest::newRow("32769 turns negative") << 0x80 << 0x01 << -32767;
    QTest::newRow("all ones") << 0xFF << 0xFF << -1;
  }
  void twoByteValuesKeep32768Positive() {
    QFETCH(int, hi);
    QFETCH(int, lo);
    QFETCH(int, value);
    QCOMPARE(s16(uint8_t(hi), uint8_t(lo)), value);
  }

  void velocitiesReadTheirHighAndLowBytes() {
    // xekf Velx: high byte at 40, low at 41; GPS Velx: high at 51, low at 50.
    AircraftState s = record({{40, 0x80},
                              {41, 0x00},
                              {50, 0xFE},
                              {51, 0xFF},
                              {94, 0x10},
                              {95, 0x01},
                              {83, 0x01},
                              {93, 0x02},
                              {79, 0xFF},
                              {89, 0x9C}});
    // GPS Vely has its low byte at 94 and high at 95 (0x0110 is 272); xekf Vely has its high byte
    // at 83 and low at 93 (0x0102 is 258); xekf Veld has its high byte at 79 and low at 89 (0xFF9C
    // is -100).
    FlightDataTexts t = flightDataTexts(s);
    // Velocity texts keep a trailing space, and 0x8000 reads as 32768 here, as it does in s16.
    QCOMPARE(q(t.xekfVelx.text), QString("32768 "));
    QCOMPARE(q(t.gpsVelx.text), QString("-2 "));
    QCOMPARE(q(t.gpsVely.text), QString("272 "));
    QCOMPARE(q(t.xekfVely.text), QString("258 "));
    QCOMPARE(q(t.xekfVeld.text), QString("-100 "));
    QCOMPARE(t.xekfVeld.colour, FieldColour::Default);
  }

  // Bytes 25 to 30 hold year, month, day, hour, minute and second. The year 26 shows as 2026,
  // fields are zero-padded, and the hour gets 8 added with no wrap into the next day, so 23 shows
  // 31.
  void gpsTimeShowsTheHourPlusEightWithoutWrapping_data() {
    QTest::addColumn<int>("hour");
    QTest::addColumn<QString>("text");
    QTest::newRow("morning") << 1 << "2026-03-07 09:05:09";
    QTest::newRow("hour 20 shows 28") << 20 << "2026-03-07 28:05:09";
    QTest::newRow("hour 23 shows 31") << 23 << "2026-03-07 31:05:09";
  }
  void gpsTimeShowsTheHourPlusEightWithoutWrapping() {
    QFETCH(int, hour);
    QFETCH(QString, text);
    AircraftState s = record({{25, 26}, {26, 3}, {27, 7}, {28, uint8_t(hour)}, {29, 5}, {30, 9}});
    QCOMPARE(q(flightDataTexts(s).gpsTime.text), text);
  }

  void positionHasSevenDecimals() {
    AircraftState s;
    // Latitude and longitude are floats at offsets 4 and 8, shown with exactly seven decimals.
    s.setF32(4, 22.5f);
    s.setF32(8, -113.25f);
    FlightDataTexts t = flightDataTexts(s);
    QCOMPARE(q(t.latitude.text), QString("22.5000000"));
    QCOMPARE(q(t.longitude.text), QString("-113.2500000"));
  }

  // Each row sets one byte and reads one field. Satellites at 24: 5 is red and 6 green. Shake at
  // 54: 10 is green and 11 red.
  void colouredReadouts_data() {
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("colour");
    const int red = int(FieldColour::Red), green = int(FieldColour::Green), yellow = int(FieldColour::Yellow);
    QTest::newRow("5 satellites") << 24 << 5 << "satellites"
                                  << "5 " << red;
    QTest::newRow("6 satellites") << 24 << 6 << "satellites"
                                  << "6 " << green;
    QTest::newRow("shake 10") << 54 << 10 << "shake"
                              << "10" << green;
    QTest::newRow("shake 11") << 54 << 11 << "shake"
                              << "11" << red;
    // Vibrate packs direction and amount into one byte: below 100 reads F-B with the byte itself,
    // 100 to 199 reads R-L with the byte minus 100, and 200 and up reads U-D with the byte minus
    // 200. Red means the shown number is above 10.
    QTest::newRow("vibrate 0") << 56 << 0 << "vibrate"
                               << "F-B0" << green;
    QTest::newRow("vibrate 10") << 56 << 10 << "vibrate"
                                << "F-B10" << green;
    QTest::newRow("vibrate 11") << 56 << 11 << "vibrate"
                                << "F-B11" << red;
    QTest::newRow("vibrate 105") << 56 << 105 << "vibrate"
                                 << "R-L5" << green;
    // The colour follows the number shown: 50 is far above the limit of 10.
    QTest::newRow("vibrate 150") << 56 << 150 << "vibrate"
                                 << "R-L50" << red;
    QTest::newRow("vibrate 199") << 56 << 199 << "vibrate"
                                 << "R-L99" << red;
    QTest::newRow("vibrate 210") << 56 << 210 << "vibrate"
                                 << "U-D10" << green;
    QTest::newRow("vibrate 215") << 56 << 215 << "vibrate"
                                 << "U-D15" << red;
    // Throttle reads as 200 minus the byte, so 159 is 41 and 255 is -55, and it is green only from
    // 41 to 57. Byte 192 shows 7, like 193, and not the 8 the subtraction gives.
    QTest::newRow("throttle byte 192 shows 7") << 35 << 192 << "throttle"
                                               << "7" << red;
    QTest::newRow("throttle byte 193 shows 7") << 35 << 193 << "throttle"
                                               << "7" << red;
    QTest::newRow("throttle 41") << 35 << 159 << "throttle"
                                 << "41" << green;
    QTest::newRow("throttle 40") << 35 << 160 << "throttle"
                                 << "40" << red;
    QTest::newRow("throttle 57") << 35 << 143 << "throttle"
                                 << "57" << green;
    QTest::newRow("throttle 58") << 35 << 142 << "throttle"
                                 << "58" << red;
    QTest::newRow("throttle below zero") << 35 << 255 << "throttle"
                                         << "-55" << red;
    // Real throttle at byte 39 reads the same way: yellow below 40, green from 40 to 65, red from
    // 66.
    QTest::newRow("real throttle 39") << 39 << 161 << "realThrottle"
                                      << "39" << yellow;
    QTest::newRow("real throttle 40") << 39 << 160 << "realThrottle"
                                      << "40" << green;
    QTest::newRow("real throttle 65") << 39 << 135 << "realThrottle"
                                      << "65" << green;
    QTest::newRow("real throttle 66") << 39 << 134 << "realThrottle"
                                      << "66" << red;
    QTest::newRow("real throttle byte 192") << 39 << 192 << "realThrottle"
                                            << "7" << yellow;
    // RC at byte 53: 0 shows Enable in red, 1 Disable in green, and 11 Enable in green.
    QTest::newRow("RC 0") << 53 << 0 << "rc"
                          << "Enable" << red;
    QTest::newRow("RC 1") << 53 << 1 << "rc"
                          << "Disable" << green;
    QTest::newRow("RC 11") << 53 << 11 << "rc"
                           << "Enable" << green;
  }
  void colouredReadouts() {
    QFETCH(int, offset);
    QFETCH(int, value);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(int, colour);
    FlightDataTexts t = flightDataTexts(record({{size_t(offset), uint8_t(value)}}));
    // Picks the field the row names; any name not matched falls to realThrottle.
    const FieldText& shown = field == "satellites" ? t.satellites
                             : field == "shake"    ? t.shake
                             : field == "vibrate"  ? t.vibrate
                             : field == "throttle" ? t.throttle
                             : field == "rc"       ? t.rc
                                                   : t.realThrottle;
    QCOMPARE(q(shown.text), text);
    QCOMPARE(int(shown.colour), colour);
  }

  // Positions go to bytes 32, 33 and 34 for the stick readouts and to 37 and 38 for the balance
  // readouts; centres go to 80, 81 and 82, all equal within a row.
  void sticksAgainstTheirCentres_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("centre");
    QTest::addColumn<QString>("rudder");
    QTest::addColumn<QString>("aileron");
    QTest::addColumn<QString>("balanceElevator");
    QTest::addColumn<QString>("balanceAileron");
    // The stick readouts forgive one step either way; the balance readouts do not.
    QTest::newRow("centred") << 128 << 128 << "MP"
                             << "MP"
                             << "MP"
                             << "MP";
    // Above the centre reads R for rudder and D for aileron, and below reads L and P, each
    // followed by the distance, so 20 against 228 is 208.
    QTest::newRow("one above") << 129 << 128 << "MP"
                               << "MP"
                               << "R1"
                               << "D1";
    QTest::newRow("one below") << 127 << 128 << "MP"
                               << "MP"
                               << "L1"
                               << "P1";
    QTest::newRow("two above") << 130 << 128 << "R2"
                               << "D2"
                               << "R2"
                               << "D2";
    QTest::newRow("far below") << 20 << 228 << "L208"
                               << "P208"
                               << "L208"
                               << "P208";
  }
  void sticksAgainstTheirCentres() {
    QFETCH(int, position);
    QFETCH(int, centre);
    AircraftState s = record({{32, uint8_t(position)},
                              {33, uint8_t(position)},
                              {34, uint8_t(position)},
                              {37, uint8_t(position)},
                              {38, uint8_t(position)},
                              {80, uint8_t(centre)},
                              {81, uint8_t(centre)},
                              {82, uint8_t(centre)}});
    FlightDataTexts t = flightDataTexts(s);
    QTEST(q(t.rudder.text), "rudder");
    // Elevator's text is expected to equal rudder's in every row, letters included.
    QCOMPARE(t.elevator.text, t.rudder.text);
    QTEST(q(t.aileron.text), "aileron");
    QTEST(q(t.balanceElevator.text), "balanceElevator");
    QTEST(q(t.balanceAileron.text), "balanceAileron");
  }

  // The rows fix the order of the rules. A rudder 3 off centre (130) stops evaluation even with an
  // imbalance, while 2 off (129) is still judged. In manual mode 0, throttle 10 (byte 190) is not
  // to take off even with the balance 17 off, while throttle 20, or hovering mode 1, is good.
  void motorBalanceTakesTheFirstRuleThatApplies_data() {
    QTest::addColumn<int>("rudder");
    QTest::addColumn<int>("balance");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("throttleByte");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("state");
    const int red = int(FieldColour::Red), green = int(FieldColour::Green), yellow = int(FieldColour::Yellow);
    const int stop = int(MotorBalanceState::StopEvaluation), noTakeOff = int(MotorBalanceState::NotToTakeOff),
              imbalance = int(MotorBalanceState::Imbalance), good = int(MotorBalanceState::Good);
    // Centre (byte 80) is 127 throughout; throttle byte 150 is throttle 50.
    QTest::newRow("rudder worked, imbalance too")
        << 130 << 110 << 0 << 190 << "Operation,Stop evaluation" << yellow << stop;
    QTest::newRow("rudder 2 off still judged") << 129 << 127 << 2 << 150 << "Good" << green << good;
    QTest::newRow("manual, throttle 10") << 127 << 110 << 0 << 190 << "Not to take off" << yellow << noTakeOff;
    QTest::newRow("manual, throttle 20") << 127 << 127 << 0 << 180 << "Good" << green << good;
    QTest::newRow("hovering, throttle 10") << 127 << 127 << 1 << 190 << "Good" << green << good;
    // 120 is 7 below 127 and gives "Turn ... imbalance7"; 132 is 5 above and gives "Reverse ...
    // imbalance5"; 124, only 3 off, is still good.
    QTest::newRow("turn imbalance") << 127 << 120 << 2 << 150 << "Turn the motor imbalance7" << red << imbalance;
    QTest::newRow("reverse imbalance") << 127 << 132 << 2 << 150 << "Reverse motor imbalance5" << red << imbalance;
    QTest::newRow("3 is still good") << 127 << 124 << 2 << 150 << "Good" << green << good;
  }
  void motorBalanceTakesTheFirstRuleThatApplies() {
    QFETCH(int, rudder);
    QFETCH(int, balance);
    QFETCH(int, mode);
    QFETCH(int, throttleByte);
    AircraftState s = record(
        {{32, uint8_t(rudder)}, {36, uint8_t(balance)}, {75, uint8_t(mode)}, {35, uint8_t(throttleByte)}, {80, 127}});
    MotorBalance b = motorBalance(s);
    QTEST(q(b.field.text), "text");
    QTEST(int(b.field.colour), "colour");
    QTEST(int(b.state), "state");
    // amount is the balance's distance from 127 whichever rule chose the text, and flightDataTexts
    // shows the same field.
    QCOMPARE(b.amount, std::abs(balance - 127));
    QCOMPARE(flightDataTexts(s).motorBalance, b.field);
  }

  // Mode byte 75 selects an index into kFlightModeNames. 13, 14, 16 and 255 select kNoFlightMode,
  // while 15 selects the same entry as 12.
  void flightModeSelection_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("entry");
    QTest::newRow("0") << 0 << "Manual";
    QTest::newRow("2") << 2 << "Auto Navigation";
    QTest::newRow("12") << 12 << "Manual Set Altitude";
    QTest::newRow("13 selects nothing") << 13 << "";
    QTest::newRow("14 selects nothing") << 14 << "";
    QTest::newRow("15 shows as 12") << 15 << "Manual Set Altitude";
    QTest::newRow("16 selects nothing") << 16 << "";
    QTest::newRow("255 selects nothing") << 255 << "";
  }
  void flightModeSelection() {
    QFETCH(int, mode);
    QFETCH(QString, entry);
    int selected = controlPanelTexts(record({{75, uint8_t(mode)}})).flightMode;
    if (entry.isEmpty()) {
      QCOMPARE(selected, kNoFlightMode);
    } else {
      QVERIFY(selected >= 0);
      // Entries expose data() and size(), so the QString is built with the entry's explicit
      // length.
      QCOMPARE(QString::fromUtf8(kFlightModeNames[selected].data(), kFlightModeNames[selected].size()), entry);
    }
  }

  // Roll at offset 66 and pitch at 62 are 32-bit signed. Positive roll reads L and negative R;
  // positive pitch reads U and negative D; zero reads L and U.
  void attitudeTextQuadrants_data() {
    QTest::addColumn<int>("roll");
    QTest::addColumn<int>("pitch");
    QTest::addColumn<QString>("text");
    QTest::newRow("left up") << 3 << 2 << "L 3,U 2";
    QTest::newRow("left down") << 3 << -2 << "L 3,D 2";
    QTest::newRow("right up") << -3 << 2 << "R 3,U 2";
    QTest::newRow("right down") << -3 << -2 << "R 3,D 2";
    QTest::newRow("level") << 0 << 0 << "L 0,U 0";
    // The magnitude of INT_MIN, 2147483648, does not fit in an int, so this row requires the text
    // to be produced without int overflow.
    QTest::newRow("most negative") << INT_MIN << INT_MIN << "R 2147483648,D 2147483648";
  }
  void attitudeTextQuadrants() {
    QFETCH(int, roll);
    QFETCH(int, pitch);
    QFETCH(QString, text);
    AircraftState s;
    s.setI32(66, roll);
    s.setI32(62, pitch);
    // The control panel puts "AI " in front; the other data panel shows the bare text.
    QCOMPARE(q(controlPanelTexts(s).attitude), "AI " + text);
    QCOMPARE(q(otherDataTexts(s).aiAngle), text);
  }

  void controlPanelReadouts() {
    // Byte 74 is the target waypoint, shown plus one; byte 31 is the waypoint count; byte 47 is
    // the locked radius in metres. Altitude is a 16-bit value in decimetres at 48, so 1234 shows
    // 123.
    AircraftState s = record({{74, 3}, {31, 12}, {47, 15}});
    s.setU16(48, uint16_t(1234));
    ControlPanelTexts t = controlPanelTexts(s);
    QCOMPARE(q(t.altitude), QString("Altitude 123 m"));
    QCOMPARE(q(t.flightAltitude), QString("123"));
    QCOMPARE(q(t.targetWaypoint), QString("4/12"));
    // The colon is the full-width one (U+FF1A).
    QCOMPARE(t.lockedRadius, std::string("Locked Radius\xEF\xBC\x9A"
                                         "15 m"));

    // Decimetres to metres truncates toward zero; the AP's count is a signed byte.
    AircraftState low = record({{74, 255}, {31, 200}});
    // -15 dm is -1.5 m and shows -1. Byte 74 at 255 plus one gives 256, not 0, and byte 31 at 200
    // read signed is -56.
    low.setU16(48, uint16_t(-15));
    t = controlPanelTexts(low);
    QCOMPARE(q(t.altitude), QString("Altitude -1 m"));
    QCOMPARE(q(t.targetWaypoint), QString("256/-56"));
  }

  // 2505 dm gives 250.0 rather than 250.5, so the altitude is cut to whole metres before it
  // becomes a double. The preset at 84 works the same way, -1009 giving -100.0, and roll is
  // negated, -20 giving 20.
  void instrumentInputsFromTheRecord() {
    AircraftState s;
    s.setU16(48, uint16_t(2505));
    s.setU16(84, uint16_t(-1009));
    s.setI32(62, 12);
    s.setI32(66, -20);
    InstrumentInputs in = instrumentInputs(s);
    QCOMPARE(in.altitudeM, 250.0);
    QCOMPARE(in.presetAltitudeM, -100.0);
    QCOMPARE(in.pitchDeg, 12.0);
    QCOMPARE(in.negatedRollDeg, 20.0);
  }

  // 3.456 km rounds to one decimal, 3.5.
  void pathLengthHasOneDecimal() { QCOMPARE(q(pathLengthText(3.456)), QString("Path Length 3.5 km")); }

  // The serial number is a 16-bit value at 42; values up to and including 10000 give an empty
  // optional, so the field keeps its previous text.
  void serialNumberOnlyAbove10000_data() {
    QTest::addColumn<int>("raw");
    QTest::addColumn<QString>("text");  // empty: the field keeps its text
    QTest::newRow("9000 keeps the previous") << 9000 << "";
    QTest::newRow("10000 keeps the previous") << 10000 << "";
    QTest::newRow("10001") << 10001 << "10001";
    QTest::newRow("65535") << 65535 << "65535";
  }
  void serialNumberOnlyAbove10000() {
    QFETCH(int, raw);
    QFETCH(QString, text);
    AircraftState s;
    s.setU16(42, uint16_t(raw));
    std::optional<std::string> shown = otherDataTexts(s).serialNumber;
    QCOMPARE(shown.has_value(), !text.isEmpty());
    if (shown) QCOMPARE(q(*shown), text);
  }

  void otherDataReadouts() {
    // Battery current is byte 92. Distance home has its high byte at 46 and low at 52, so 1*256+44
    // is 300. AP voltage at 70 reads 1024 as 5.00 V, and the course angle is a float in radians at
    // 20, so pi/2 shows as 90.0.
    AircraftState s = record({{92, 14}, {46, 1}, {52, 44}});
    s.setU16(96, 20909);
    s.setF32(20, float(M_PI / 2));
    s.setU16(76, 1500);
    s.setU16(70, 1024);
    s.setU16(86, 37);
    OtherDataTexts t = otherDataTexts(s);
    QCOMPARE(q(t.apVersion), QString("120909"));
    QCOMPARE(q(t.courseAngle), QString("90.0"));
    QCOMPARE(q(t.battCurrent), QString("14 A"));
    QCOMPARE(q(t.battMah), QString("1500 mAH"));
    QCOMPARE(q(t.apVolt), QString("5.00 V"));
    QCOMPARE(t.volts, 5.0);
    QCOMPARE(q(t.distanceHome), QString("300 m"));
    QCOMPARE(q(t.photoNum), QString("37"));
  }

  // The rows pin signs and half-turns. A negative X turns to the other half, so -500,0,0 reads L
  // 180, and adding Z 100 goes past 180 and reads R 168. A positive Y reads U and a negative Y
  // reads D.
  void staticAngle_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("z");
    QTest::addColumn<QString>("text");
    QTest::newRow("slight left, nose up") << 500 << 100 << -80 << "L 9,U 11";
    QTest::newRow("X negative turns the half") << -500 << 0 << 0 << "L 180,U 0";
    QTest::newRow("past 180 wraps to the right") << -500 << 0 << 100 << "R 168,U 0";
    QTest::newRow("X negative, Z negative") << -500 << -100 << -100 << "L 168,D 11";
    QTest::newRow("X zero") << 0 << 0 << 100 << "R 90,U 0";
    // atan(1732/1000) is just under 60 degrees and shows as 59.
    QTest::newRow("truncated, not rounded") << 1000 << -1732 << 0 << "L 0,D 59";
    // A zero vector reads level rather than failing.
    QTest::newRow("no direction reads level") << 0 << 0 << 0 << "L 0,U 0";
    QTest::newRow("only Y") << 0 << -300 << 0 << "L 0,D 90";
  }
  void staticAngle() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, z);
    QFETCH(QString, text);
    QCOMPARE(q(staticAngleText(x, y, z)), text);
  }

  void staticAngleReadsTheRecordsVector() {
    // X at 72 (low) and 73 (high), Y at 60/61, Z at 58/59.
    AircraftState s;
    s.setU16(72, 500);
    s.setU16(60, 100);
    s.setU16(58, uint16_t(-80));
    // This is the same vector as the first staticAngle row, so it gives the same text.
    QCOMPARE(q(otherDataTexts(s).staticAngle), QString("L 9,U 11"));
  }

  void compassValues() {
    // The six compass texts come from bytes 44, 86, 87, 88, 90 and 91 in that order; 255 shows as
    // 255, so these bytes read unsigned.
    AircraftState s = record({{44, 1}, {86, 2}, {87, 3}, {88, 4}, {90, 5}, {91, 255}});
    std::array<std::string, 6> t = compassTexts(s);
    QCOMPARE(q(t[0]), QString("1"));
    QCOMPARE(q(t[1]), QString("2"));
    QCOMPARE(q(t[2]), QString("3"));
    QCOMPARE(q(t[3]), QString("4"));
    QCOMPARE(q(t[4]), QString("5"));
    QCOMPARE(q(t[5]), QString("255"));
  }

  // The expected number is the leading integer after blanks, ignoring whatever follows; zero,
  // negative, empty or non-numeric input gives 1.
  void magnetNum_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    QTest::newRow("0 becomes 1") << "0" << 1;
    QTest::newRow("empty becomes 1") << "" << 1;
    QTest::newRow("a number") << "4" << 4;
    QTest::newRow("leading blanks, trailing text") << "  7x" << 7;
    QTest::newRow("negative becomes 1") << "-3" << 1;
    QTest::newRow("no number becomes 1") << "abc" << 1;
  }
  void magnetNum() {
    QFETCH(QString, typed);
    QTEST(magnetNumFrom(typed.toStdString()), "value");
  }
};

}  // namespace tarsel

// Supplies main, which creates the Qt application object and runs every private slot, each _data
// slot feeding its namesake.
QTEST_MAIN(tarsel::FlightDataFormatTest)
#include "flight_data_format_test.moc"
