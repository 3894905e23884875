#include "map/aircraft_marker.h"

#include <cstdio>

namespace tarsel {
namespace {

constexpr double kPi = 3.14159265358979323846;

std::string formatFloat(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", v);
  return text;
}

}  // namespace

std::vector<std::string> setPlaneArguments(const AircraftState& state, double altitudeOffsetM) {
  return {formatFloat(state.latitude()), formatFloat(state.longitude()),
          formatFloat(state.altitudeWholeM() + altitudeOffsetM), std::to_string(state.currentWaypointIndex()),
          formatFloat(state.headingRad() * 180.0 / kPi)};
}

}  // namespace tarsel
