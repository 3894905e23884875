/*
 * Tests SkywayPoint's defaults and text helpers, the parser behind the user speed box, and
 * SkywayPath's edits. Each successful edit must raise revision, while out-of-range indices must
 * leave both points and revision as they were. insert past the end pads with default points, and
 * pathLengthKm sums the lengths of consecutive legs.
 */
#include "path/skyway_path.h"

#include <gtest/gtest.h>

#include <optional>

namespace tarsel {
namespace {

// Only the position is set; every other field keeps the SkywayPoint defaults.
SkywayPoint at(double lon, double lat) {
  SkywayPoint p;
  p.longitude = lon;
  p.latitude = lat;
  return p;
}

std::vector<double> longitudes(const SkywayPath& path) {
  std::vector<double> out;
  for (const SkywayPoint& p : path.points()) out.push_back(p.longitude);
  return out;
}

TEST(SkywayPoint, DefaultsOfANewPoint) {
  SkywayPoint p;
  EXPECT_EQ(p.longitude, 0);
  EXPECT_EQ(p.latitude, 0);
  // Altitude, reservedWord and the three reserved fields default to 100, and speed code to 90, the
  // 3.6m/s preset, not zero.
  EXPECT_EQ(p.altitude, 100);
  EXPECT_EQ(p.pageTag, 0);
  EXPECT_EQ(p.snapshotMode, 0);
  EXPECT_EQ(p.checked, 0);
  EXPECT_EQ(p.reservedWord, 100);
  EXPECT_EQ(p.speedCode, 90);
  EXPECT_EQ(p.circleTime, 0);
  EXPECT_EQ(p.reserved1, 100);
  EXPECT_EQ(p.reserved2, 100);
  EXPECT_EQ(p.reserved3, 100);
  EXPECT_EQ(p.note, "");
}

TEST(SkywayPoint, SpeedAndAltitudeTexts) {
  struct Case {
    uint8_t code;
    const char* choice;
    const char* metresPerSecond;
  };
  // Only the five preset codes get a preset name; any other, 0 and 100 included, reads
  // user-define. speedText rounds code/25 to one decimal: 114 gives 4.56, shown 4.6; 113 gives
  // 4.52, shown 4.5; 1 gives 0.04, shown 0.0.
  const Case cases[] = {{90, "3.6m/s", "3.6"},    {120, "4.8m/s", "4.8"},   {150, "6.0m/s", "6.0"},
                        {200, "8.0m/s", "8.0"},   {255, "10.2m/s", "10.2"}, {100, "user-define", "4.0"},
                        {0, "user-define", "0.0"},  {1, "user-define", "0.0"},
                        {113, "user-define", "4.5"}, {114, "user-define", "4.6"}, {101, "user-define", "4.0"}};
  for (const Case& c : cases) {
    EXPECT_STREQ(speedChoiceText(c.code), c.choice) << int(c.code);
    EXPECT_EQ(speedText(c.code), c.metresPerSecond) << int(c.code);
  }
  // 9999 reads Default; every other value, negatives included, prints as an integer.
  EXPECT_EQ(altitudeText(9999), "Default");
  EXPECT_EQ(altitudeText(0), "0");
  EXPECT_EQ(altitudeText(-12), "-12");
}

TEST(SkywayPoint, UserSpeedBoxTakesDecimalMetresPerSecond) {
  struct Case {
    const char* typed;
    std::optional<int> code;
  };
  // Codes by hand: the integer part of the typed value x 25.
  const Case cases[] = {{"4", 100},       {"4.0", 100},    {"3.61", 90},     {"4.6", 115},  {"4.56", 114},
                        {"0.04", 1},      {".04", 1},      {"0.0399999", {}}, {"0.03", {}},  {"10.2", 255},
                        {"10.20000", 255}, {"10.2000001", {}}, {"10.3", {}},   {"11", {}},    {"7.", 175},
                        {"", {}},         {".", {}},       {"-4", {}},       {"4,6", {}},   {"4.6.1", {}},
                        {" 4", {}},       {"4e0", {}},     {"1000000", {}},  {"9.999999999999", 249}};
  // Worked codes: 3.61 × 25 = 90.25 gives 90, 9.999999999999 × 25 ≈ 249.99 gives 249. Below 0.04
  // or above 10.2 is refused, as is text with a sign, comma, space, exponent or second point,
  // while a bare leading or trailing point is taken.
  for (const Case& c : cases) {
    const std::optional<uint8_t> code = userSpeedCode(c.typed);
    EXPECT_EQ(code ? std::optional<int>(*code) : std::nullopt, c.code) << c.typed;
  }
}

TEST(SkywayPath, EveryOperationChangesThePointsAndRaisesTheRevision) {
  SkywayPath path;
  uint64_t last = path.revision();
  // raised reports whether revision grew since its last call and records the new value, so each
  // check sees only the operation before it.
  auto raised = [&] {
    bool up = path.revision() > last;
    last = path.revision();
    return up;
  };
  path.append(at(1, 0));
  EXPECT_TRUE(raised());
  path.append(at(2, 0));
  path.append(at(3, 0));
  raised();
  EXPECT_TRUE(path.insert(0, at(0, 0)));
  EXPECT_TRUE(raised());
  EXPECT_EQ(longitudes(path), (std::vector<double>{0, 1, 2, 3}));
  EXPECT_TRUE(path.insert(4, at(4, 0)));  // at the count: appends
  EXPECT_EQ(longitudes(path), (std::vector<double>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(path.set(2, at(20, 0)));
  EXPECT_TRUE(raised());
  EXPECT_TRUE(path.swapWithNext(2));
  EXPECT_TRUE(raised());
  EXPECT_EQ(longitudes(path), (std::vector<double>{0, 1, 3, 20, 4}));
  EXPECT_TRUE(path.remove(0));
  EXPECT_TRUE(raised());
  EXPECT_EQ(longitudes(path), (std::vector<double>{1, 3, 20, 4}));

  SkywayPath other;
  other.setKind("rw");
  other.append(at(9, 9));
  // replaceAll copies the kind too; replacePoints keeps the path's kind.
  path.replaceAll(other);
  EXPECT_TRUE(raised());
  EXPECT_EQ(path, other);
  EXPECT_EQ(path.kind(), "rw");
  path.replacePoints({at(7, 0), at(8, 0)});
  EXPECT_TRUE(raised());
  EXPECT_EQ(longitudes(path), (std::vector<double>{7, 8}));
  EXPECT_EQ(path.kind(), "rw");
  path.clear();
  EXPECT_TRUE(raised());
  EXPECT_TRUE(path.empty());
}

TEST(SkywayPath, IndicesOutsideThePathChangeNothing) {
  SkywayPath path;
  path.append(at(1, 0));
  path.append(at(2, 0));
  const uint64_t before = path.revision();
  EXPECT_FALSE(path.set(2, at(5, 0)));
  EXPECT_FALSE(path.remove(2));
  EXPECT_FALSE(path.swapWithNext(1));  // the last point has no next
  EXPECT_FALSE(path.swapWithNext(size_t(-1)));
  // An index of kMostSkywayPoints is refused, though insert past the end otherwise pads.
  EXPECT_FALSE(path.insert(kMostSkywayPoints, at(5, 0)));
  EXPECT_EQ(path.revision(), before);
  EXPECT_EQ(longitudes(path), (std::vector<double>{1, 2}));
}

TEST(SkywayPath, InsertBeyondTheEndGrowsWithDefaultPoints) {
  SkywayPath path;
  path.append(at(1, 0));
  SkywayPoint p = at(7, 8);
  p.altitude = kDefaultAltitude;
  // Index 3 on a one-point path fills rows 1 and 2 with default points before placing p at 3.
  ASSERT_TRUE(path.insert(3, p));
  ASSERT_EQ(path.size(), 4u);
  EXPECT_EQ(path[0].longitude, 1);
  EXPECT_EQ(path[1], SkywayPoint());
  EXPECT_EQ(path[2], SkywayPoint());
  EXPECT_EQ(path[3], p);
}

TEST(SkywayPath, LengthSumsTheLegs) {
  SkywayPath path;
  EXPECT_EQ(pathLengthKm(path), 0);
  path.append(at(0, 0));
  EXPECT_EQ(pathLengthKm(path), 0);
  path.append(at(0, 0));  // identical points
  EXPECT_EQ(pathLengthKm(path), 0);
  path.append(at(0, 1));  // one degree of latitude at the equator
  // One degree of latitude comes to about 111.32 km, and the return leg doubles the total.
  EXPECT_NEAR(pathLengthKm(path), 111.32, 0.01);
  path.append(at(0, 0));  // and back
  EXPECT_NEAR(pathLengthKm(path), 2 * 111.32, 0.02);
}

}  // namespace
}  // namespace tarsel
