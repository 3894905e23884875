#pragma once

namespace tarsel {

// Every distance and path length the station shows: haversine on a sphere of
// radius 6378.137 km. Inputs are degrees, each first taken to single precision as
// the AP's own coordinates are; the result is in kilometres.
double greatCircleKm(double lat1, double lon1, double lat2, double lon2);

}  // namespace tarsel
