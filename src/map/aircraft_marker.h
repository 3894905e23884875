#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "link/aircraft_state.h"

namespace tarsel {

// The map page function that places the aircraft symbol.
inline constexpr std::string_view kSetPlaneFunction = "setplane";
// The map page function that brings the aircraft into view.
inline constexpr std::string_view kSetPlaneToMapFunction = "setplanetomap";
// The map page function that reports the current view back ("getLookAt").
inline constexpr std::string_view kGetLookAtFunction = "getLookAt";

// Arguments of "setplane" for a live record: latitude and longitude as carried,
// the altitude in whole metres (decimetres / 10, truncated) plus the operator's
// altitude offset, the current waypoint index, and the heading in degrees.
std::vector<std::string> setPlaneArguments(const AircraftState& state, double altitudeOffsetM);
// The same for a playback seek, which takes the altitude from the position's
// float (metres) instead of the whole-metre field.
std::vector<std::string> seekPlaneArguments(const AircraftState& state, double altitudeOffsetM);

}  // namespace tarsel
