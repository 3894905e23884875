#pragma once

#include <ostream>
#include <span>
#include <string_view>

#include "link/aircraft_state.h"

namespace tarsel {

// A KML 2.2 document holding the flight as one line at its GPS altitude above sea
// level (altitudeMode absolute), coordinates "lon,lat,alt". A single record gives a
// point; none gives an empty document. name titles the document and the line.
void writeKml(std::ostream& out, std::span<const AircraftState> records, std::string_view name);

}  // namespace tarsel
