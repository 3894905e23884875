#pragma once

#include <string>

#include "link/aircraft_state.h"

namespace tarsel {

// The GPS date and time a status record carries, in UTC as the AP stores them (the
// flight data bar adds 8 hours for display; exports keep UTC and say so).
// A record stored before the receiver had a fix holds no real date.
bool hasGpsTime(const AircraftState& state);
// "2009-10-23"
std::string gpsDateText(const AircraftState& state);
// "06:30:05"
std::string gpsTimeText(const AircraftState& state);
// "2009-10-23T06:30:05Z", ISO 8601 in UTC.
std::string gpsIsoTime(const AircraftState& state);

}  // namespace tarsel
