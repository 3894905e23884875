/*
 * Checks the path-editing functions on small paths built by numbered, where each point carries its
 * page tag, a longitude equal to the tag and an altitude of 100 plus the tag. tags() reads back
 * the order after deletes and moves. Each test runs a table of cases through one function
 * (applyOpeningRules, deletePoint, moveUp and moveDown, or applyField) and compares the resulting
 * order, the fields and the returned selection. The firmware version decides how the first point
 * is rewritten. The same-altitude flag decides whether an edit spreads the selected point's
 * altitude to every point.
 */
#include "path/waypoint_editing.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarsel {
namespace {

// A path whose points are told apart by their page tags 1..n.
SkywayPath numbered(int n) {
  SkywayPath path;
  for (int i = 1; i <= n; ++i) {
    SkywayPoint p;
    p.pageTag = i;
    // The longitude and the altitude (100 + i) follow the tag, so later tests can check that whole
    // points travel together. For example, tag 3 always has altitude 103.
    p.longitude = i;
    p.altitude = 100 + i;
    path.append(p);
  }
  return path;
}

std::vector<int> tags(const SkywayPath& path) {
  std::vector<int> out;
  for (const SkywayPoint& p : path.points()) out.push_back(p.pageTag);
  return out;
}

TEST(WaypointEditing, OpeningRewritesThePointOneByTheKnownFirmware) {
  struct Case {
    std::optional<int> version;
    uint8_t speedCode;
    uint16_t circleTime;
  } cases[] = {
      {121005, 101, 65535},  // new: circle without a time limit, the speed kept
      {120910, 101, 65535},
      {120909, 1, 0},          // old: "Enable Circle", no time of its own
      {std::nullopt, 101, 7},  // unknown: nothing rewritten
  };
  // Points 0 and 1 both get speed 101 and circle time 7 first, so the expectations can tell a
  // rewrite of point 0 from the untouched point 1.
  for (const Case& c : cases) {
    SkywayPath path = numbered(3);
    for (size_t i : {0, 1}) {
      SkywayPoint p = path[i];
      p.speedCode = 101;
      p.circleTime = 7;
      path.set(i, p);
    }
    applyOpeningRules(path, c.version);
    // value_or(-1) labels the unknown-version case in failure output.
    EXPECT_EQ(path[0].speedCode, c.speedCode) << c.version.value_or(-1);
    EXPECT_EQ(path[0].circleTime, c.circleTime) << c.version.value_or(-1);
    EXPECT_EQ(path[1].speedCode, 101);  // only the first point
    EXPECT_EQ(path[1].circleTime, 7);
  }
  SkywayPath empty;
  // An empty path must come through the rules still empty, with no point created.
  applyOpeningRules(empty, 121005);
  EXPECT_TRUE(empty.empty());
}

TEST(WaypointEditing, DeleteLeavesTheRowThatTookItsPlaceOrTheNewLast) {
  struct Case {
    int points;
    size_t row;
    std::vector<int> left;
    std::optional<size_t> selected;
  } cases[] = {
      {3, 0, {2, 3}, 0},        {3, 1, {1, 3}, 1},        {3, 2, {1, 2}, 1},  // the last row: the new last row
      {1, 0, {}, std::nullopt}, {0, 0, {}, std::nullopt},                     // an empty path: nothing to delete
      {2, 5, {1, 2}, 1},                                                      // outside the path: nothing changes
  };
  // Deleting row 2 of three leaves tags {1,2} and selects row 1, the new last row. Row 5 of a
  // two-point path changes nothing but still returns 1, the last row.
  for (const Case& c : cases) {
    SkywayPath path = numbered(c.points);
    EXPECT_EQ(deletePoint(path, c.row), c.selected) << c.points << " " << c.row;
    EXPECT_EQ(tags(path), c.left);
  }
}

TEST(WaypointEditing, MovesSwapWithTheNeighbourAndNothingAtEitherEnd) {
  struct Case {
    bool up;
    size_t row;
    std::vector<int> order;
    size_t selected;
  } cases[] = {
      {true, 2, {1, 3, 2}, 1},  {true, 1, {2, 1, 3}, 0},  {true, 0, {1, 2, 3}, 0},
      {false, 0, {2, 1, 3}, 1}, {false, 1, {1, 3, 2}, 2}, {false, 2, {1, 2, 3}, 2},
  };
  for (const Case& c : cases) {
    SkywayPath path = numbered(3);
    const uint64_t before = path.revision();
    // Moving row 2 up swaps tags 2 and 3 and selects row 1. Row 0 up changes nothing and keeps the
    // selection at 0.
    EXPECT_EQ(c.up ? moveUp(path, c.row) : moveDown(path, c.row), c.selected) << c.up << c.row;
    EXPECT_EQ(tags(path), c.order);
    // Every field goes with the point.
    for (const SkywayPoint& p : path.points()) EXPECT_EQ(p.altitude, 100 + p.pageTag);
    // The revision must change exactly when the order changed. The two end cases keep {1,2,3} and
    // must leave it equal.
    EXPECT_EQ(path.revision() == before, c.order == (std::vector<int>{1, 2, 3}));
  }
  SkywayPath empty;
  // On an empty path both moves return row 0.
  EXPECT_EQ(moveUp(empty, 0), 0u);
  EXPECT_EQ(moveDown(empty, 0), 0u);
}

TEST(WaypointEditing, OneFieldChangesAndTheOthersStay) {
  SkywayPoint start;
  start.longitude = 116.3971284;  // more than the six decimals a box shows
  start.latitude = 39.9165271;
  start.altitude = 120;
  start.snapshotMode = 7;
  start.speedCode = 101;
  start.circleTime = 30;
  struct Case {
    FieldValue value;
    SkywayPoint expected;
  } cases[] = {
      {{EditedField::Altitude, 150},
       [&] {
         auto p = start;
         p.altitude = 150;
         return p;
       }()},
      {{EditedField::Longitude, -0.5},
       [&] {
         auto p = start;
         p.longitude = -0.5;
         return p;
       }()},
      {{EditedField::Latitude, -33.5},
       [&] {
         auto p = start;
         p.latitude = -33.5;
         return p;
       }()},
      {{EditedField::SnapshotMode, 100},
       [&] {
         auto p = start;
         p.snapshotMode = 100;
         return p;
       }()},
      {{EditedField::SpeedCode, 255},
       [&] {
         auto p = start;
         p.speedCode = 255;
         return p;
       }()},
      {{EditedField::CircleTime, 65535},
       [&] {
         auto p = start;
         p.circleTime = 65535;
         return p;
       }()},
  };
  // Two identical points are built and only index 1 is edited. Point 0 staying equal to start
  // shows that one point was touched, and the whole-point compare shows that every other field of
  // point 1 was kept, including the seven-decimal longitude.
  for (const Case& c : cases) {
    SkywayPath path;
    path.append(start);
    path.append(start);
    ASSERT_TRUE(applyField(path, 1, c.value));
    EXPECT_EQ(path[1], c.expected) << int(c.value.field);
    EXPECT_EQ(path[0], start);
  }
  SkywayPath path;
  // An index past the end, here on an empty path, makes applyField return false.
  EXPECT_FALSE(applyField(path, 0, {EditedField::Altitude, 5}));
}

TEST(WaypointEditing, SameAltitudeToAllCopiesTheSelectedPointsAltitudeAfterAnyChange) {
  // Ticked: after a change of any field the selected point's altitude goes to every point.
  SkywayPath path = numbered(4);
  // Altitude 9999 set on row 2 reaches all four points, while the tags stay 1..4.
  ASSERT_TRUE(applyField(path, 2, {EditedField::Altitude, 9999}, true));
  for (const SkywayPoint& p : path.points()) EXPECT_EQ(p.altitude, 9999);
  EXPECT_EQ(tags(path), (std::vector<int>{1, 2, 3, 4}));

  path = numbered(4);
  // Editing the circle time of row 0 still copies row 0's altitude, 101, to every point, but the
  // circle time itself stays on row 0 alone.
  ASSERT_TRUE(applyField(path, 0, {EditedField::CircleTime, 5}, true));
  for (const SkywayPoint& p : path.points()) EXPECT_EQ(p.altitude, 101);
  EXPECT_EQ(path[0].circleTime, 5);
  EXPECT_EQ(path[1].circleTime, 0);

  // Not ticked: only the one point.
  path = numbered(4);
  // With the flag off, row 1 keeps its own altitude of 102.
  ASSERT_TRUE(applyField(path, 2, {EditedField::Altitude, 50}, false));
  EXPECT_EQ(path[2].altitude, 50);
  EXPECT_EQ(path[1].altitude, 102);
}

}  // namespace
}  // namespace tarsel
