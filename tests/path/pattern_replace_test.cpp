#include <gtest/gtest.h>

#include <vector>

#include "path/pattern_replace.h"

namespace tarsel {
namespace {

// A path whose point i sits at longitude i, so what is left tells which went.
SkywayPath numberedPath(size_t count) {
  SkywayPath path;
  path.setKind("rw");
  for (size_t i = 0; i < count; ++i) {
    SkywayPoint p;
    p.longitude = double(i);
    p.circleTime = 65535;
    path.append(p);
  }
  return path;
}

// A stand-in pattern: points at longitudes 100, 101, ...
Pattern patternOf(size_t count) {
  Pattern pattern;
  for (size_t i = 0; i < count; ++i) {
    SkywayPoint p;
    p.longitude = 100 + double(i);
    pattern.points.push_back(p);
  }
  return pattern;
}

PatternCorners cornersOn(size_t lpt1, size_t lpt2, size_t spt1, size_t spt2) {
  return {{lpt1, 0, 0}, {lpt2, 0, 0}, {spt1, 0, 0}, {spt2, 0, 0}};
}

std::vector<double> longitudes(const SkywayPath& path) {
  std::vector<double> lons;
  for (const SkywayPoint& p : path.points()) lons.push_back(p.longitude);
  return lons;
}

struct Case {
  const char* name;
  size_t pathSize;
  PatternCorners corners;
  std::vector<size_t> replaced;
  size_t insertAt;
  std::vector<double> after;  // longitudes of the path afterwards
};

const Case kCases[] = {
    // Corners on rows 1..4 of 6: the pattern goes in at row 1.
    {"consecutive", 6, cornersOn(1, 2, 3, 4), {4, 3, 2, 1}, 1, {0, 100, 101, 102, 5}},
    // Removed largest first, 8, 5, 2, 0, leaving 1 3 4 6 7 9; in at 8 - 4 + 1 = 5.
    {"scattered", 10, cornersOn(5, 2, 8, 0), {8, 5, 2, 0}, 5, {1, 3, 4, 6, 7, 100, 101, 102, 9}},
    // SPT2 picked on LPT1's row is removed once: 4, 3, 2 out, in at 4 - 3 + 1 = 2.
    {"SPT2 is LPT1", 6, cornersOn(2, 3, 4, 2), {4, 3, 2}, 2, {0, 1, 100, 101, 102, 5}},
    // SPT1 on LPT2's row and SPT2 on LPT1's: two out, in at 3 - 2 + 1 = 2.
    {"SPT1 is LPT2 and SPT2 is LPT1", 5, cornersOn(2, 3, 3, 2), {3, 2}, 2, {0, 1, 100, 101, 102, 4}},
    // Corners backwards at the end of the path.
    {"reversed at the end", 5, cornersOn(4, 3, 2, 1), {4, 3, 2, 1}, 1, {0, 100, 101, 102}},
    {"the whole path", 4, cornersOn(0, 1, 2, 3), {3, 2, 1, 0}, 0, {100, 101, 102}},
};

TEST(PatternReplace, TableOfCorners) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(replacedIndices(c.corners), c.replaced);
    EXPECT_EQ(patternInsertIndex(c.replaced), c.insertAt);
    SkywayPath path = numberedPath(c.pathSize);
    const Pattern pattern = patternOf(3);
    EXPECT_EQ(patternedPathSize(path, c.corners, pattern), c.after.size());
    const uint64_t revision = path.revision();
    ASSERT_TRUE(replaceWithPattern(path, c.corners, pattern));
    EXPECT_EQ(longitudes(path), c.after);
    EXPECT_EQ(path.revision(), revision + 1);
    EXPECT_EQ(path.kind(), "rw");
    // Point 1 starts with no circling; the others keep theirs.
    EXPECT_EQ(path[0].circleTime, 0);
    for (size_t i = 1; i < path.size(); ++i) EXPECT_EQ(path[i].circleTime, path[i].longitude < 100 ? 65535 : 0) << i;
  }
}

TEST(PatternReplace, ACornerBeyondThePathChangesNothing) {
  SkywayPath path = numberedPath(4);
  const SkywayPath before = path;
  const uint64_t revision = path.revision();
  EXPECT_FALSE(replaceWithPattern(path, cornersOn(1, 2, 3, 4), patternOf(3)));
  EXPECT_TRUE(path == before);
  EXPECT_EQ(path.revision(), revision);
}

TEST(PatternReplace, APlanGoesInWithTheEditorsSnapshotMode) {
  // The eastward sweep of the generator's table (146 points) on rows 1..4 of 6.
  SkywayPath path = numberedPath(6);
  PatternPlan plan;
  plan.corners = {{1, 0, 0.015625}, {2, 0, 0}, {3, 0.03125, 0}, {4, 0.03125, 0.015625}};
  plan.settings.speedCode = 115;
  const Pattern pattern = applyPatternPlan(path, plan, 4);
  ASSERT_EQ(pattern.points.size(), 146u);
  ASSERT_EQ(path.size(), 148u);
  EXPECT_EQ(path[0].longitude, 0);
  EXPECT_EQ(path[147].longitude, 5);
  EXPECT_NEAR(path[1].longitude, -0.002, 1e-12);  // the start point
  EXPECT_EQ(path[1].snapshotMode, 4);
  EXPECT_EQ(path[1].speedCode, 115);
  EXPECT_EQ(path[146].longitude, 0.03125);  // SPT2
  EXPECT_EQ(path[146].snapshotMode, 0);

  SkywayPath shortPath = numberedPath(3);
  EXPECT_TRUE(applyPatternPlan(shortPath, plan, 4).points.empty());
  EXPECT_EQ(shortPath.size(), 3u);
}

}  // namespace
}  // namespace tarsel
