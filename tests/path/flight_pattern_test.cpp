// The survey pattern against positions worked out by hand from the formulas:
// g = 9.091e-6 degrees per metre, k = 0.017453292222222222, corners taken to
// single precision, q = cos^2(lat2 k), step = S g (dlon, dlat) / L and
// extension = D g (elon, elat) / M with L, M the lengths with longitudes scaled
// by sqrt(q), A = P1 - extension, B = P2 + extension, and leg m shifted by m
// steps. Pairs: n grows while x2 + (2n + 1) x-step is short of x3 (n <= 176).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "path/flight_pattern.h"

namespace tarsel {
namespace {

struct Position {
  double lon, lat;
};

PatternCorners cornersAt(Position p1, Position p2, Position p3, Position p4) {
  return {{0, p1.lon, p1.lat}, {1, p2.lon, p2.lat}, {2, p3.lon, p3.lat}, {3, p4.lon, p4.lat}};
}

struct Case {
  const char* name;
  PatternCorners corners;
  int delay, interval;
  size_t count;
  bool stoppedShort;
  Position start;
  Position lastLeg[4];  // B, P2, P1, A shifted by 2n + 1 steps
  Position spt2;
};

// Corners on binary fractions are exact in single precision; at latitude 0
// q = 1, so steps and extensions are plain multiples of g.
const Case kCases[] = {
    // Legs run south from (0, 1/64) to (0, 0); the sweep goes east to 1/32.
    // step = (100 g, 0) = (9.091e-4, 0); extension = (0, -20 g) = (0, -1.8182e-4),
    // A = (0, 0.01580682), B = (0, -0.00018182). x by longitude (dlat 0):
    // 0.03125 / 9.091e-4 = 34.37, so 2n + 1 < 34.37 holds up to n = 16: n = 17,
    // 10 + 8 x 17 = 146 points; the last leg is leg 35: x = 35 x 9.091e-4 = 0.0318185.
    {"east",
     cornersAt({0, 0.015625}, {0, 0}, {0.03125, 0}, {0.03125, 0.015625}),
     20,
     100,
     146,
     false,
     {-0.002, 0.013625},
     {{0.0318185, -0.00018182}, {0.0318185, 0}, {0.0318185, 0.015625}, {0.0318185, 0.01580682}},
     {0.03125, 0.015625}},
    // The same legs swept west to -3/64 at S = 200: step = (-1.8182e-3, 0);
    // x3 < x2, so pairs are added while x2 + (2n + 1) step > x3:
    // 0.046875 / 1.8182e-3 = 25.78, n = 13, 114 points; leg 27: x = -0.0490914.
    {"west",
     cornersAt({0, 0.015625}, {0, 0}, {-0.046875, 0}, {-0.046875, 0.015625}),
     20,
     200,
     114,
     false,
     {-0.002, 0.013625},
     {{-0.0490914, -0.00018182}, {-0.0490914, 0}, {-0.0490914, 0.015625}, {-0.0490914, 0.01580682}},
     {-0.046875, 0.015625}},
    // Legs run west from (1/64, 0) to (0, 0); the sweep goes south to -1/32 at
    // S = 50: step = (0, -4.5455e-4), extension = (-1.8182e-4, 0), A = (0.01580682, 0),
    // B = (-0.00018182, 0). x by latitude (dlon 0), falling: 0.03125 / 4.5455e-4
    // = 68.75, n = 34, 282 points; leg 69: y = 69 x -4.5455e-4 = -0.03136395.
    {"south",
     cornersAt({0.015625, 0}, {0, 0}, {0, -0.03125}, {0.015625, -0.03125}),
     20,
     50,
     282,
     false,
     {0.013625, -0.002},
     {{-0.00018182, -0.03136395}, {0, -0.03136395}, {0.015625, -0.03136395}, {0.01580682, -0.03136395}},
     {0.015625, -0.03125}},
    // A block in Beijing swept north. Single precision moves the corners:
    // 116.397128 -> 116.397125244, 116.407128 -> 116.407127380, 39.916527 ->
    // 39.916526794, 39.926527 -> 39.926525116. q = cos^2(39.916526794 k) = 0.588258479;
    // elon = 0.0100021362, M = elon sqrt(q) = 0.00767143948, extension =
    // 20 g elon / M = (2.37059605e-4, 0): A = (116.396888185, 39.916526794),
    // B = (116.407364440, 39.916526794). dlat = 0.00999832153 = L, step = (0, 9.091e-4);
    // 0.00999832153 / 9.091e-4 = 10.998, n = 5, 50 points; leg 11:
    // y = 39.916526794 + 11 x 9.091e-4 = 39.926526894. The start point is 0.002
    // degrees off the rounded LPT1: (116.395125244, 39.914526794).
    {"north",
     cornersAt({116.397128, 39.916527}, {116.407128, 39.916527}, {116.407128, 39.926527}, {116.397128, 39.926527}),
     20,
     100,
     50,
     false,
     {116.395125244, 39.914526794},
     {{116.407364440, 39.926526894},
      {116.407127380, 39.926526894},
      {116.397125244, 39.926526894},
      {116.396888185, 39.926526894}},
     {116.397125244, 39.926525116}},
    // A skewed block at 60 N: q = cos^2(60 k) = 0.250000015. Long side
    // (0.125, 0.25): M = sqrt(0.125^2 q + 0.25^2) = 0.257694102, extension =
    // 50 g (0.125, 0.25) / M = (2.20489136e-4, 4.40978273e-4). Sweep (-0.0625, 0.125):
    // L = 0.128847051, step = 1000 g (-0.0625, 0.125) / L = (-4.40978273e-3, 8.81956545e-3).
    // |dlat| > |dlon|: x by latitude, rising; 0.125 / 8.81956545e-3 = 14.17, n = 7,
    // 66 points; leg 15 = (-0.0661467409, 0.132293482) from each corner:
    // B (10.625220489, 60.000440978) -> (10.559073748, 60.132734460), P2 ->
    // (10.558853259, 60.132293482), P1 -> (10.433853259, 59.882293482),
    // A (10.499779511, 59.749559022) -> (10.433632770, 59.881852504).
    {"skewed",
     cornersAt({10.5, 59.75}, {10.625, 60}, {10.5625, 60.125}, {10.4375, 59.875}),
     50,
     1000,
     66,
     false,
     {10.498, 59.748},
     {{10.559073748, 60.132734460},
      {10.558853259, 60.132293482},
      {10.433853259, 59.882293482},
      {10.433632770, 59.881852504}},
     {10.4375, 59.875}},
    // SPT1 at 2^-11 = 0.000488 east, short of one step (9.091e-4): no pair is
    // added, 10 points; the last leg is leg 1 at x = 9.091e-4.
    {"within one interval",
     cornersAt({0, 0.015625}, {0, 0}, {0.00048828125, 0}, {0.00048828125, 0.015625}),
     20,
     100,
     10,
     false,
     {-0.002, 0.013625},
     {{0.0009091, -0.00018182}, {0.0009091, 0}, {0.0009091, 0.015625}, {0.0009091, 0.01580682}},
     {0.00048828125, 0.015625}},
    // S = 1 m: step = (9.091e-6, 0); SPT1 is 3437 steps away, so the 176-pair
    // limit ends it short: 1,418 points, leg 353 at x = 353 x 9.091e-6 = 0.003209123
    // (a running single-precision sum would land about 100 m off).
    {"one metre apart",
     cornersAt({0, 0.015625}, {0, 0}, {0.03125, 0}, {0.03125, 0.015625}),
     20,
     1,
     1418,
     true,
     {-0.002, 0.013625},
     {{0.003209123, -0.00018182}, {0.003209123, 0}, {0.003209123, 0.015625}, {0.003209123, 0.01580682}},
     {0.03125, 0.015625}},
    // D = 1, S = 10000: extension (0, -9.091e-6), step (0.09091, 0); 0.25 / 0.09091
    // = 2.75, n = 1, 18 points; leg 3 at x = 0.27273.
    {"widest",
     cornersAt({0, 0.015625}, {0, 0}, {0.25, 0}, {0.25, 0.015625}),
     1,
     10000,
     18,
     false,
     {-0.002, 0.013625},
     {{0.27273, -0.000009091}, {0.27273, 0}, {0.27273, 0.015625}, {0.27273, 0.015634091}},
     {0.25, 0.015625}},
};

void expectAt(const SkywayPoint& p, Position want, const std::string& what) {
  EXPECT_NEAR(p.longitude, want.lon, 1e-6) << what;
  EXPECT_NEAR(p.latitude, want.lat, 1e-6) << what;
}

TEST(FlightPattern, TableOfSweeps) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    PatternSettings settings;
    settings.delay = c.delay;
    settings.interval = c.interval;
    const Pattern pattern = generatePattern(c.corners, settings, 1);
    ASSERT_EQ(pattern.points.size(), c.count);
    EXPECT_EQ(patternPointCount(pattern.pairs), c.count);
    EXPECT_EQ(pattern.stoppedShort, c.stoppedShort);
    expectAt(pattern.points.front(), c.start, "start");
    EXPECT_EQ(pattern.points.front().snapshotMode, 1);
    // Forward leg A, P1, P2, B: survey from P1; backward leg B, P2, P1, A: from P2.
    const int firstLegsModes[] = {0, 2, 0, 0, 0, 3, 0, 0};
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(pattern.points[1 + i].snapshotMode, firstLegsModes[i]) << i;
    const size_t lastLeg = c.count - 5;
    for (size_t i = 0; i < 4; ++i) expectAt(pattern.points[lastLeg + i], c.lastLeg[i], "last leg " + std::to_string(i));
    EXPECT_EQ(pattern.points[lastLeg + 1].snapshotMode, 3);
    expectAt(pattern.points.back(), c.spt2, "SPT2");
    EXPECT_EQ(pattern.points.back().snapshotMode, 0);
  }
}

TEST(FlightPattern, EveryPointCarriesTheSettingsAndLegsStayParallel) {
  const PatternCorners corners = cornersAt({10.5, 59.75}, {10.625, 60}, {10.5625, 60.125}, {10.4375, 59.875});
  PatternSettings settings;
  settings.interval = 1000;
  settings.speedCode = 115;
  settings.altitude = 0;
  const Pattern pattern = generatePattern(corners, settings, 100);
  ASSERT_EQ(pattern.points.size(), 66u);
  for (size_t i = 0; i < pattern.points.size(); ++i) {
    SkywayPoint expected;  // defaults but for position, mode, speed and altitude
    expected.longitude = pattern.points[i].longitude;
    expected.latitude = pattern.points[i].latitude;
    expected.snapshotMode = pattern.points[i].snapshotMode;
    expected.speedCode = 115;
    expected.altitude = 0;
    EXPECT_EQ(pattern.points[i], expected) << i;
  }
  // Leg m's P1 is P1 + m steps: the P1-side points of legs 0 and 1 are one step
  // (-4.40978273e-3, 8.81956545e-3) apart, and of legs 0 and 14 fourteen.
  const SkywayPoint& p1Leg0 = pattern.points[2];
  const SkywayPoint& p1Leg1 = pattern.points[1 + 4 + 2];
  const SkywayPoint& p1Leg14 = pattern.points[1 + 14 * 4 + 1];
  EXPECT_NEAR(p1Leg1.longitude - p1Leg0.longitude, -4.40978273e-3, 1e-9);
  EXPECT_NEAR(p1Leg1.latitude - p1Leg0.latitude, 8.81956545e-3, 1e-9);
  EXPECT_NEAR(p1Leg14.longitude - p1Leg0.longitude, 14 * -4.40978273e-3, 1e-8);
  EXPECT_NEAR(p1Leg14.latitude - p1Leg0.latitude, 14 * 8.81956545e-3, 1e-8);
  EXPECT_EQ(pattern.legs(), 16u);
}

}  // namespace
}  // namespace tarsel
