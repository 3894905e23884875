/*
 * Builds the argument strings for the map page's "setplane" call from an aircraft record:
 * latitude, longitude, altitude plus offset, waypoint index, and heading. The seek form changes
 * only where the altitude comes from.
 */
#include "map/aircraft_marker.h"

#include "map/page_number.h"

namespace tarsel {
namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

std::vector<std::string> setPlaneArguments(const AircraftState& state, double altitudeOffsetM) {
  // The heading is converted from radians to degrees, so pi/2 gives 90.
  return {pageNumber(state.latitude()), pageNumber(state.longitude()),
          pageNumber(state.altitudeWholeM() + altitudeOffsetM), std::to_string(state.currentWaypointIndex()),
          pageNumber(state.headingRad() * 180.0 / kPi)};
}

std::vector<std::string> seekPlaneArguments(const AircraftState& state, double altitudeOffsetM) {
  std::vector<std::string> args = setPlaneArguments(state, altitudeOffsetM);
  // Only index 2, the altitude, is replaced.
  args[2] = pageNumber(double(state.altitudeM()) + altitudeOffsetM);
  return args;
}

}  // namespace tarsel
