/*
 * Checks how waypoint fields become table text, column sizes, drop-down choices and edit-box text,
 * and how box text is read back into a FieldValue or refused. The newFirmware flag switches the
 * sixth column between a speed in m/s and the older circle setting, and both are kept in
 * speedCode. Speed codes go in steps of 0.04 m/s: code 100 shows as 4.0, and 4.6 m/s reads back as
 * code 115. The last test pins the version threshold from ap_firmware.h, with an unknown version
 * counted as old.
 */
#include "path/waypoint_fields.h"

#include <gtest/gtest.h>

#include "path/ap_firmware.h"

namespace tarsel {
namespace {

SkywayPoint point(int32_t altitude, int32_t snapshot, uint8_t speed, uint16_t circle) {
  SkywayPoint p;
  // A longitude of -0.5 and a latitude with exactly six decimals let every row expect the same
  // "-0.500000" and "39.916527" cells.
  p.longitude = -0.5;
  p.latitude = 39.916527;
  p.altitude = altitude;
  p.snapshotMode = snapshot;
  p.speedCode = speed;
  p.circleTime = circle;
  return p;
}

std::vector<std::string> row(const SkywayPoint& p, size_t index, bool newFirmware) {
  std::vector<std::string> cells;
  // Builds one table row by asking cellText for each column in turn.
  for (int c = 0; c < kWaypointColumns; ++c) cells.push_back(cellText(p, index, c, newFirmware));
  return cells;
}

using Row = std::vector<std::string>;

TEST(WaypointFields, TableRowsPerFirmware) {
  struct Case {
    SkywayPoint point;
    size_t index;
    bool newFirmware;
    Row cells;
  } cases[] = {
      {point(9999, 7, 100, 65535),
       0,
       true,
       {"#01", "-0.500000", "39.916527", "Default", "keep previous state", "4.0", "65535"}},
      {point(120, 0, 120, 0), 8, true, {"#09", "-0.500000", "39.916527", "120", "Disable Snapshot", "4.8", "0"}},
      {point(0, 4, 255, 30), 99, true, {"#100", "-0.500000", "39.916527", "0", "Take Snapshots / sec", "10.2", "30"}},
      {point(100, 1, 0, 0),
       1,
       false,
       {"#02", "-0.500000", "39.916527", "100", "Enable Snapshot", "Disable Circle", "0"}},
      {point(100, 2, 1, 5),
       1,
       false,
       {"#02", "-0.500000", "39.916527", "100", "Interval Snapshot 1", "Enable Circle", "5"}},
      {point(100, 3, 90, 5), 1, false, {"#02", "-0.500000", "39.916527", "100", "Interval Snapshot 2", "90", "5"}},
      {point(100, -1, 90, 5), 1, true, {"#02", "-0.500000", "39.916527", "100", "keep previous state", "3.6", "5"}},
  };
  // The row number is index + 1 with at least two digits (#01, #09, #100), and altitude 9999 shows
  // as Default. New firmware prints the speed code times 0.04 with one decimal (120 gives 4.8, 255
  // gives 10.2). Old firmware shows codes 0 and 1 as circle words and any other code as the bare
  // number.
  for (const Case& c : cases) EXPECT_EQ(row(c.point, c.index, c.newFirmware), c.cells) << c.cells[0];
}

TEST(WaypointFields, ColumnTitlesKeepTheirSpellingAndFollowTheFirmware) {
  const Row expected[2] = {
      {"NO.", "Longtitude", "Lattitude", "Altitude[m]", "Start to photo", "Circle config", "Circle time"},
      {"NO.", "Longtitude", "Lattitude", "Altitude[m]", "Start to photo", "Speed", "Circle time"}};
  // The two title rows differ only in the sixth column, and indexing expected by the bool picks
  // row 1 for new firmware.
  for (bool newFirmware : {false, true}) {
    Row titles;
    for (int c = 0; c < kWaypointColumns; ++c) titles.emplace_back(columnTitle(c, newFirmware));
    EXPECT_EQ(titles, expected[newFirmware]);
  }
}

TEST(WaypointFields, ColumnWidthsInUnitsOfATwentyThirdOfTheClientWidth) {
  struct Case {
    int client, scrollBar;
    std::array<int, kWaypointColumns> widths;
  } cases[] = {
      {460 + 17, 17, {40, 60, 60, 40, 60, 44, 44}},
      {230 + 17 + 22, 17, {20, 30, 30, 20, 30, 22, 22}},  // w = 10: a remainder is dropped
      {23 * 7, 0, {14, 21, 21, 14, 21, 15, 15}},          // 2.2 x 7 = 15.4 truncated
      {10, 17, {0, 0, 0, 0, 0, 0, 0}},
  };
  // The unit w is (client - scrollBar) / 23, rounded down. The columns take 2, 3, 3, 2, 3, 2.2 and
  // 2.2 units, each truncated. For example, 477 - 17 = 460 gives w = 20, and 269 - 17 = 252 gives
  // 10. A client of 10, narrower than the scroll bar, gives all zeros.
  for (const Case& c : cases) EXPECT_EQ(columnWidths(c.client, c.scrollBar), c.widths) << c.client;
}

TEST(WaypointFields, TheLeastUnitAtWhichEveryTextFits) {
  struct Case {
    std::array<int, kWaypointColumns> texts;
    int w;
  } cases[] = {
      {{0, 0, 0, 0, 0, 0, 0}, 0},         {{40, 60, 60, 40, 60, 44, 44}, 20},  // exactly the widths at w = 20
      {{40, 60, 60, 40, 61, 44, 44}, 21},                                      // one pixel more in a 3 w column
      {{40, 60, 60, 40, 60, 45, 44}, 21},                                      // 45 / 2.2 = 20.45
      {{120, 0, 0, 0, 0, 0, 0}, 60},                                           // the number column alone
  };
  for (const Case& c : cases) {
    // leastColumnUnit is the smallest w whose widths hold every text. For example, 120 pixels in
    // the 2-unit number column needs 60, and 45 in a 2.2-unit column needs 21, because 2.2 x 20 =
    // 44.
    const int w = leastColumnUnit(c.texts);
    EXPECT_EQ(w, c.w);
    // At that unit every text fits, and one pixel less would clip one.
    const auto widths = columnWidths(w * kColumnUnits, 0);
    for (size_t i = 0; i < widths.size(); ++i) EXPECT_GE(widths[i], c.texts[i]);
    // For w = 0 there is no narrower unit to try.
    if (w > 0) {
      const auto narrower = columnWidths((w - 1) * kColumnUnits, 0);
      bool clipped = false;
      for (size_t i = 0; i < narrower.size(); ++i) clipped |= narrower[i] < c.texts[i];
      EXPECT_TRUE(clipped) << w;
    }
  }
}

TEST(WaypointFields, ChoicesByIndexAndValue) {
  struct Case {
    int32_t mode;
    int index;
  } snapshots[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {7, 5}, {100, 5}, {-1, 5}};
  // Modes 0 to 4 are their own indices. Every other mode, whether negative or large, lands on
  // index 5, and the choice at index 5 writes mode 100.
  for (const auto& c : snapshots) EXPECT_EQ(snapshotChoiceIndex(c.mode), c.index) << c.mode;
  EXPECT_EQ(snapshotChoice(4), (FieldValue{EditedField::SnapshotMode, 4}));
  EXPECT_EQ(snapshotChoice(5), (FieldValue{EditedField::SnapshotMode, 100}));
  // Indices outside 0..5 give no value.
  EXPECT_EQ(snapshotChoice(6), std::nullopt);
  EXPECT_EQ(snapshotChoice(-1), std::nullopt);
  EXPECT_STREQ(snapshotText(7), "keep previous state");

  struct Speed {
    uint8_t code;
    int index;
  } speeds[] = {{90, 0}, {120, 1}, {150, 2}, {200, 3}, {255, 4}, {100, 5}, {0, 5}, {1, 5}, {91, 5}};
  // The five fixed speeds are codes 90, 120, 150, 200 and 255, at indices 0 to 4. Any other code,
  // including 0 and 1, selects index 5.
  for (const auto& c : speeds) EXPECT_EQ(speedChoiceIndex(c.code), c.index) << int(c.code);
  EXPECT_STREQ(speedChoiceText(120), "4.8m/s");
  EXPECT_EQ(speedChoice(1), (FieldValue{EditedField::SpeedCode, 120}));
  EXPECT_EQ(speedChoice(4), (FieldValue{EditedField::SpeedCode, 255}));
  EXPECT_EQ(speedChoice(kUserDefinedSpeedChoice), std::nullopt);  // its box gives the code

  struct Circle {
    uint8_t code;
    int index;
  } circles[] = {{0, 0}, {1, 1}, {90, kNoChoice}, {2, kNoChoice}, {255, kNoChoice}};
  // Only codes 0 and 1 map to circle entries, and any other code shows kNoChoice. circleChoice
  // writes the chosen index into the speed-code field.
  for (const auto& c : circles) EXPECT_EQ(circleChoiceIndex(c.code), c.index) << int(c.code);
  EXPECT_EQ(circleChoice(1), (FieldValue{EditedField::SpeedCode, 1}));
  EXPECT_EQ(circleChoice(2), std::nullopt);
}

TEST(WaypointFields, BoxesShowThePoint) {
  SkywayPoint p = point(9999, 0, 101, 65535);
  p.longitude = 116.397128;
  // Coordinates show six decimals, altitude 9999 shows Default, and the user-speed box shows the
  // code in m/s with one decimal: 101 x 0.04 = 4.04 gives "4.0".
  EXPECT_EQ(boxText(p, WaypointBox::Longitude), "116.397128");
  EXPECT_EQ(boxText(p, WaypointBox::Latitude), "39.916527");
  EXPECT_EQ(boxText(p, WaypointBox::Altitude), "Default");
  EXPECT_EQ(boxText(p, WaypointBox::CircleTime), "65535");
  EXPECT_EQ(boxText(p, WaypointBox::UserSpeed), "4.0");
  p.altitude = 0;
  EXPECT_EQ(boxText(p, WaypointBox::Altitude), "0");
}

TEST(WaypointFields, WhatEachBoxAcceptsAndRefuses) {
  using B = WaypointBox;
  using F = EditedField;
  struct Case {
    B box;
    const char* text;
    std::optional<FieldValue> value;
  } cases[] = {
      {B::Altitude, "Default", FieldValue{F::Altitude, 9999}},
      {B::Altitude, "Vorgabe", FieldValue{F::Altitude, 9999}},  // the word as the edition shows it
      {B::Altitude, "default", std::nullopt},
      {B::Altitude, "0", FieldValue{F::Altitude, 0}},
      {B::Altitude, "9999", FieldValue{F::Altitude, 9999}},
      {B::Altitude, "10000", FieldValue{F::Altitude, 10000}},
      {B::Altitude, "10001", std::nullopt},
      {B::Altitude, "-1", std::nullopt},
      {B::Altitude, "abc", std::nullopt},
      {B::Altitude, "", std::nullopt},
      {B::Altitude, "12.5", std::nullopt},
      {B::Altitude, " 12", std::nullopt},
      {B::Altitude, "99999999999999999999", std::nullopt},
      {B::CircleTime, "0", FieldValue{F::CircleTime, 0}},
      {B::CircleTime, "65535", FieldValue{F::CircleTime, 65535}},
      {B::CircleTime, "65536", std::nullopt},
      {B::CircleTime, "-1", std::nullopt},
      {B::CircleTime, "", std::nullopt},
      {B::CircleTime, "1e3", std::nullopt},
      {B::Longitude, "-0.5", FieldValue{F::Longitude, -0.5}},
      {B::Longitude, "180", FieldValue{F::Longitude, 180}},
      {B::Longitude, "-180", FieldValue{F::Longitude, -180}},
      {B::Longitude, "180.000001", std::nullopt},
      {B::Longitude, "-180.000001", std::nullopt},
      {B::Longitude, "116.5", FieldValue{F::Longitude, 116.5}},
      {B::Longitude, "116,5", std::nullopt},
      {B::Longitude, "116.3971284", FieldValue{F::Longitude, 116.3971284}},
      {B::Longitude, ".5", FieldValue{F::Longitude, 0.5}},
      {B::Longitude, "-", std::nullopt},
      {B::Longitude, ".", std::nullopt},
      {B::Longitude, "-.", std::nullopt},
      {B::Longitude, "", std::nullopt},
      {B::Longitude, "1.2.3", std::nullopt},
      {B::Longitude, "+5", std::nullopt},
      {B::Longitude, "1e2", std::nullopt},
      {B::Longitude, "nan", std::nullopt},
      {B::Longitude, "inf", std::nullopt},
      {B::Longitude, "--5", std::nullopt},
      {B::Latitude, "-33.8", FieldValue{F::Latitude, -33.8}},
      {B::Latitude, "90", FieldValue{F::Latitude, 90}},
      {B::Latitude, "90.5", std::nullopt},
      {B::Latitude, "-91", std::nullopt},
      {B::UserSpeed, "4", FieldValue{F::SpeedCode, 100}},
      {B::UserSpeed, "4.6", FieldValue{F::SpeedCode, 115}},
      {B::UserSpeed, "10.2", FieldValue{F::SpeedCode, 255}},
      {B::UserSpeed, "0.04", FieldValue{F::SpeedCode, 1}},
      {B::UserSpeed, "10.3", std::nullopt},
      {B::UserSpeed, "11", std::nullopt},
      {B::UserSpeed, "0.03", std::nullopt},
      {B::UserSpeed, "4,6", std::nullopt},
      {B::UserSpeed, "", std::nullopt},
  };
  // The third argument is the word shown for the default altitude. Both it and the exact "Default"
  // read as 9999, but lower-case "default" does not. A number must fill the whole text, with no
  // spaces, commas, plus signs, exponents, nan or inf, while ".5" is accepted. Too many digits are
  // refused rather than wrapped. Altitude allows 0..10000 and circle time 0..65535. Speed is
  // divided by 0.04, so 4.6 gives 115 and 10.2 gives 255, and values outside 0.04..10.2 are
  // refused.
  for (const Case& c : cases) EXPECT_EQ(readBox(c.box, c.text, "Vorgabe"), c.value) << c.text;
}

TEST(WaypointFields, EachBoxSaysWhatItAccepts) {
  // Each refusal line states the same range that readBox enforces for that box.
  EXPECT_EQ(refusalLine(WaypointBox::Longitude), "Longitude must be between -180 and 180.");
  EXPECT_EQ(refusalLine(WaypointBox::Latitude), "Latitude must be between -90 and 90.");
  EXPECT_EQ(refusalLine(WaypointBox::Altitude), "Altitude must be Default or a whole number from 0 to 10000.");
  EXPECT_EQ(refusalLine(WaypointBox::CircleTime), "Circle time must be a whole number from 0 to 65535.");
  EXPECT_EQ(refusalLine(WaypointBox::UserSpeed), "Speed must be from 0.04 to 10.2 m/s.");
}

TEST(ApFirmware, NewAboveTheLastOldVersionAndUnknownCountsAsOld) {
  struct Case {
    std::optional<int> version;
    bool isNew;
    const char* line;
  } cases[] = {
      {121005, true, "AP version 121005"},
      {120910, true, "AP version 120910"},
      {120909, false, "AP version 120909"},
      {0, false, "AP version 0"},
      {std::nullopt, false, "No AP status yet: firmware 120909 or older assumed"},
  };
  for (const Case& c : cases) {
    // Versions above 120909 count as new. Version 0, or no version at all, counts as old, and the
    // status text says which rules were assumed.
    EXPECT_EQ(isNewFirmware(c.version), c.isNew) << c.line;
    EXPECT_EQ(firmwareRulesText(c.version), c.line);
  }
}

}  // namespace
}  // namespace tarsel
