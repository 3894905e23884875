#pragma once

#include <ostream>
#include <span>
#include <string_view>

#include "link/aircraft_state.h"

namespace tarsel {

// A GPX 1.1 document with one track of one segment: a point per record with its
// GPS altitude as elevation and its GPS date and time (UTC) when the record holds
// a real one. name titles the track.
void writeGpx(std::ostream& out, std::span<const AircraftState> records, std::string_view name);

}  // namespace tarsel
