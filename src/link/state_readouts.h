#pragma once

// Readings of a status record that more than one window shows: the flight
// control panel and the installation wizard read the throttle, the flight mode
// and the attitude the same way, so the rule lives once, below both.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/text_catalogue.h"

namespace tarsel {

// The windows translate the names where they show them, in this context.
inline constexpr const char* kFlightModeContext = "FlightMode";
inline constexpr std::array<std::string_view, 13> kFlightModeNames = {
    TARSEL_TEXT_NOOP("FlightMode", "Manual"),
    TARSEL_TEXT_NOOP("FlightMode", "Auto Hovering"),
    TARSEL_TEXT_NOOP("FlightMode", "Auto Navigation"),
    TARSEL_TEXT_NOOP("FlightMode", "Circle position"),
    TARSEL_TEXT_NOOP("FlightMode", "Realtime waypoint"),
    TARSEL_TEXT_NOOP("FlightMode", "Auto waypoint circling"),
    TARSEL_TEXT_NOOP("FlightMode", "Semi-automatic"),
    TARSEL_TEXT_NOOP("FlightMode", "Settings State"),
    TARSEL_TEXT_NOOP("FlightMode", "Zero Gyro"),
    TARSEL_TEXT_NOOP("FlightMode", "ALT Error"),
    TARSEL_TEXT_NOOP("FlightMode", "Airspeed Error"),
    TARSEL_TEXT_NOOP("FlightMode", "Back Landing"),
    TARSEL_TEXT_NOOP("FlightMode", "Manual Set Altitude")};
inline constexpr int kNoFlightMode = -1;
// The entry the AP's settings state (ESC calibration) selects.
inline constexpr int kSettingsStateEntry = 7;

// The entry of kFlightModeNames the mode selects: 15 shows as the last entry,
// anything else outside the list selects nothing.
int flightModeSelection(uint8_t mode);

// 200 minus the throttle byte, with 8 shown as 7.
int throttleValue(uint8_t raw);

// "L %d,U %d", "L %d,D %d", "R %d,U %d" or "R %d,D %d": left when leftRight is
// not negative, up when upDown is not negative, then the two magnitudes.
std::string attitudeAnglesText(int64_t leftRight, int64_t upDown);

}  // namespace tarsel
