#include "path/great_circle.h"

#include <algorithm>
#include <cmath>

namespace tarsel {
namespace {

constexpr double kEarthRadiusKm = 6378.137;
// 3.1415926 / 180, not the exact pi / 180: the station's lengths have always been
// computed with it, and the displays should agree with earlier readings.
constexpr double kRadiansPerDegree = 0.017453292222222222;

}  // namespace

double greatCircleKm(double lat1, double lon1, double lat2, double lon2) {
  double rlat1 = float(lat1) * kRadiansPerDegree;
  double rlon1 = float(lon1) * kRadiansPerDegree;
  double rlat2 = float(lat2) * kRadiansPerDegree;
  double rlon2 = float(lon2) * kRadiansPerDegree;
  double sinLat = std::sin((rlat1 - rlat2) / 2);
  double sinLon = std::sin((rlon1 - rlon2) / 2);
  double a = sinLat * sinLat + std::cos(rlat1) * std::cos(rlat2) * sinLon * sinLon;
  // Rounding can push a just above 1 for antipodal points; asin would give NaN.
  return 2 * std::asin(std::sqrt(std::clamp(a, 0.0, 1.0))) * kEarthRadiusKm;
}

}  // namespace tarsel
