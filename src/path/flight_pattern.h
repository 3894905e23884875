#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "path/skyway_point.h"

namespace tarsel {

// A corner of a survey pattern: a point picked from the path, where it sits and
// its position there.
struct PatternCorner {
  size_t index = 0;
  double longitude = 0;
  double latitude = 0;
};

// The four corners. Legs run parallel to lpt1 -> lpt2 and advance from lpt2
// towards spt1 until they reach it; spt2 ends the pattern.
struct PatternCorners {
  PatternCorner lpt1, lpt2, spt1, spt2;
};

struct PatternSettings {
  int delay = 20;      // metres each leg runs on beyond both of its ends
  int interval = 100;  // metres between neighbouring legs
  uint8_t speedCode = 90;
  int32_t altitude = 100;  // metres, of every generated point
};

// The sweep gives up after this many pairs of legs beyond the first two, so a
// pattern holds at most 10 + 8 x 176 = 1,418 points: a far or tiny-spaced SPT1
// cannot fill memory, and nothing longer could ever be flown from one path.
inline constexpr int kMostPatternPairs = 176;

// Degrees to radians and degrees per metre, as the station has always used them
// (3.1415926 / 180, and about 1 / 110,000): the patterns planned before stay
// where they were.
inline constexpr double kPatternDegreeToRadian = 0.017453292222222222;
inline constexpr double kPatternDegreesPerMetre = 9.091e-6;

struct Pattern {
  // The start point, the legs (four points each) and SPT2.
  std::vector<SkywayPoint> points;
  int pairs = 0;  // pairs of legs added after the first two
  // The pair limit ended the sweep while the legs had not yet reached SPT1.
  bool stoppedShort = false;

  size_t legs() const { return 2 + 2 * size_t(pairs); }
};

// The number of points a pattern of that many added pairs holds.
constexpr size_t patternPointCount(int pairs) {
  return 10 + 8 * size_t(pairs);
}

// The survey pattern for the corners. The start point (0.002 degrees south-west
// of LPT1) gets startSnapshotMode; on the legs the P1-side end of each forward
// leg gets snapshot mode 2 and the P2-side end of each backward leg mode 3; SPT2
// and all others mode 0. Every point has the settings' speed code and altitude.
// The corners must not be degenerate (LPT1 apart from LPT2, SPT1 apart from
// LPT2): the checks refuse such corners first.
Pattern generatePattern(const PatternCorners& corners, const PatternSettings& settings, int32_t startSnapshotMode);

}  // namespace tarsel
