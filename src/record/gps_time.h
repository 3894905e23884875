#pragma once

#include <cstddef>
#include <string>

#include "link/aircraft_state.h"

namespace tarsel {

// The GPS date and time a status record carries, in UTC as the AP stores them (the
// flight data bar adds 8 hours for display; exports keep UTC and say so).
// A record stored before the receiver had a fix holds no date: its month or day
// is 0. Any other date must be one the calendar has.
bool hasGpsTime(const AircraftState& state);
// A date or time no calendar has (month 13, 30 February, hour 24, minute 60):
// a damaged record, which the exports leave out.
bool hasImpossibleGpsTime(const AircraftState& state);

// The longest texts the writers below make, for callers with buffers of their own.
constexpr size_t kGpsDateTextMax = 12;  // "2255-255-255"
constexpr size_t kGpsTimeTextMax = 11;  // "255:255:255"
// Write the texts below at `to` and return their end.
char* putGpsDate(char* to, const AircraftState& state);
char* putGpsTime(char* to, const AircraftState& state);

// "2009-10-23"
std::string gpsDateText(const AircraftState& state);
// "06:30:05"
std::string gpsTimeText(const AircraftState& state);
// "2009-10-23T06:30:05Z", ISO 8601 in UTC.
std::string gpsIsoTime(const AircraftState& state);

}  // namespace tarsel
