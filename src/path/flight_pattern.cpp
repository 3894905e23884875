#include "path/flight_pattern.h"

#include <cmath>

namespace tarsel {
namespace {

struct Offset {
  double lon = 0;
  double lat = 0;
};

// A corner as the AP stores coordinates: single precision. From here on the
// arithmetic is double.
Offset cornerPosition(const PatternCorner& corner) {
  return {double(float(corner.longitude)), double(float(corner.latitude))};
}

// Unit direction from a to b, longitudes scaled by sqrt(q) for the length as
// the legs measure it, times metres converted to degrees.
Offset scaledStep(Offset from, Offset to, double q, double metres) {
  const double dlon = to.lon - from.lon;
  const double dlat = to.lat - from.lat;
  const double length = std::sqrt(dlon * dlon * q + dlat * dlat);
  return {metres * (dlon / length) * kPatternDegreesPerMetre, metres * (dlat / length) * kPatternDegreesPerMetre};
}

}  // namespace

Pattern generatePattern(const PatternCorners& corners, const PatternSettings& settings, int32_t startSnapshotMode) {
  const Offset p1 = cornerPosition(corners.lpt1);
  const Offset p2 = cornerPosition(corners.lpt2);
  const Offset p3 = cornerPosition(corners.spt1);
  const Offset p4 = cornerPosition(corners.spt2);

  const double cosine = std::cos(p2.lat * kPatternDegreeToRadian);
  const double q = cosine * cosine;
  const Offset step = scaledStep(p2, p3, q, settings.interval);
  const Offset extension = scaledStep(p1, p2, q, settings.delay);

  // The sweep is judged in the coordinate it moves along most.
  const bool byLongitude = std::abs(p3.lat - p2.lat) <= std::abs(p3.lon - p2.lon);
  const double x2 = byLongitude ? p2.lon : p2.lat;
  const double x3 = byLongitude ? p3.lon : p3.lat;
  const double xStep = byLongitude ? step.lon : step.lat;
  const bool ascending = x3 > x2;

  // A pair more while the newest backward leg's P2-side point (leg 2n + 1) has
  // not reached SPT1. Each leg's shift is computed afresh from its number: a
  // running sum drifts by metres over a long sweep.
  Pattern pattern;
  auto shortOfSpt1 = [&](int n) {
    const double x = x2 + double(2 * n + 1) * xStep;
    return ascending ? x < x3 : x > x3;
  };
  while (pattern.pairs < kMostPatternPairs && shortOfSpt1(pattern.pairs)) ++pattern.pairs;
  pattern.stoppedShort = shortOfSpt1(pattern.pairs);

  auto point = [&](Offset at, int32_t snapshotMode) {
    SkywayPoint p;
    p.longitude = at.lon;
    p.latitude = at.lat;
    p.snapshotMode = snapshotMode;
    p.speedCode = settings.speedCode;
    p.altitude = settings.altitude;
    return p;
  };
  const Offset a{p1.lon - extension.lon, p1.lat - extension.lat};
  const Offset b{p2.lon + extension.lon, p2.lat + extension.lat};
  struct LegPoint {
    Offset at;
    int32_t snapshotMode;
  };
  const LegPoint forward[] = {{a, 0}, {p1, 2}, {p2, 0}, {b, 0}};
  const LegPoint backward[] = {{b, 0}, {p2, 3}, {p1, 0}, {a, 0}};

  pattern.points.reserve(patternPointCount(pattern.pairs));
  pattern.points.push_back(point({p1.lon - 0.002, p1.lat - 0.002}, startSnapshotMode));
  const size_t legs = pattern.legs();
  for (size_t m = 0; m < legs; ++m) {
    const double shift = double(m);
    for (const LegPoint& leg : m % 2 == 0 ? forward : backward)
      pattern.points.push_back(point({leg.at.lon + shift * step.lon, leg.at.lat + shift * step.lat}, leg.snapshotMode));
  }
  pattern.points.push_back(point(p4, 0));
  return pattern;
}

}  // namespace tarsel
