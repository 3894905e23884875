/*
 * Checks how start-up settings are read from the profile: the address list, the stored window
 * placement and the waypoint values. They are read together by readStartupSettings, and the
 * waypoint pair alone by readWaypointValues, which leaves the rest untouched.
 */
#include "app/startup_settings.h"

#include <gtest/gtest.h>

#include <limits>

#include "base/profile.h"
#include "support/temp_dir.h"

namespace tarsel {
namespace {

TEST(AddressList, ReadsTerminatedRecordsUpToTheFirstUnterminatedOrEmptyOne) {
  struct Case {
    const char* value;
    std::vector<std::string> names;
    std::vector<std::string> records;
  };
  // Each record ends with "~`~" and keeps the name and the next two fields, each followed by a
  // comma. A fourth field is dropped and missing fields stay empty, so "OnlyName" becomes
  // "OnlyName,,,". Reading stops at the first empty record or at text with no terminator.
  const Case cases[] = {
      {"Home,22.5,113.9,extra~`~Field,22.6,114.0,more~`~", {"Home", "Field"}, {"Home,22.5,113.9,", "Field,22.6,114.0,"}},
      {"Home,22.5,113.9,extra", {}, {}},
      {"A,1,2~`~~`~B,3,4~`~", {"A"}, {"A,1,2,"}},
      {"A,1,2~`~B,3,4", {"A"}, {"A,1,2,"}},
      {"OnlyName~`~", {"OnlyName"}, {"OnlyName,,,"}},
      // A name's comma, grave accent and tilde are kept encoded.
      {"Cafe%2C Main%60%7E,1,2,~`~", {"Cafe, Main`~"}, {"Cafe%2C Main%60%7E,1,2,"}},
      {"", {}, {}},
  };
  // Names and records are compared in order; the raw value labels a failure.
  for (const Case& c : cases) {
    auto list = parseAddressList(c.value);
    std::vector<std::string> names, records;
    for (const auto& e : list) names.push_back(e.name), records.push_back(e.record);
    EXPECT_EQ(names, c.names) << c.value;
    EXPECT_EQ(records, c.records) << c.value;
  }
}

TEST(Placement, FromStoredPosition) {
  // Stored as left, top, right, bottom: 410 - 10 gives width 400, and 320 - 20 gives height 300.
  auto rect = placementFrom(encodePlacement(10, 20, 410, 320));
  EXPECT_EQ(rect.kind, WindowPlacement::Kind::Rectangle);
  EXPECT_EQ(rect.left, 10);
  EXPECT_EQ(rect.top, 20);
  EXPECT_EQ(rect.width(), 400);
  EXPECT_EQ(rect.height(), 300);

  EXPECT_EQ(placementFrom(maximisedPlacement()).kind, WindowPlacement::Kind::Maximised);
  EXPECT_EQ(placementFrom(std::nullopt).kind, WindowPlacement::Kind::Normal);
  // A blob of the wrong length, here 15 zero bytes, reads as no stored placement.
  EXPECT_EQ(placementFrom(std::vector<uint8_t>(15, 0)).kind, WindowPlacement::Kind::Normal);
  // Only all four at -1 means maximised.
  EXPECT_EQ(placementFrom(encodePlacement(-1, -1, -1, 0)).kind, WindowPlacement::Kind::Rectangle);

  // An edited file may hold any four values: the size stays in range.
  constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  // kMax - kMin and kMin - kMax overflow an int; the expected sizes are the limits each difference
  // runs towards.
  const auto extreme = placementFrom(encodePlacement(kMin, kMax, kMax, kMin));
  EXPECT_EQ(extreme.width(), kMax);
  EXPECT_EQ(extreme.height(), kMin);
  // kMin + 1 - kMax falls below kMin, so the width stops at kMin.
  EXPECT_EQ(placementFrom(encodePlacement(kMax, 0, kMin + 1, 0)).width(), kMin);
}

TEST(StartupSettings, DefaultsAndStoredValues) {
  test::TempDir dir;
  Profile profile(dir / "Tarsel.ini");
  StartupSettings defaults = readStartupSettings(profile);
  // With no keys stored, FenPin reads as 1 and AltitudeGPS as 100.
  EXPECT_EQ(defaults.fenPin, 1);
  EXPECT_EQ(defaults.altitudeGps, 100);
  EXPECT_TRUE(defaults.addresses.empty());
  EXPECT_EQ(defaults.placement.kind, WindowPlacement::Kind::Normal);

  profile.writeInt("WayPoint", "FenPin", 5);
  profile.writeInt("WayPoint", "AltitudeGPS", 30);
  profile.writeString("Options", "AddressName", "Pier,1,2,3~`~");
  profile.writeBinary("Options", "Position", maximisedPlacement());
  StartupSettings stored = readStartupSettings(profile);
  EXPECT_EQ(stored.fenPin, 5);
  EXPECT_EQ(stored.altitudeGps, 30);
  ASSERT_EQ(stored.addresses.size(), 1u);
  EXPECT_EQ(stored.addresses[0].name, "Pier");
  EXPECT_EQ(stored.placement.kind, WindowPlacement::Kind::Maximised);
}

// After the options sheet wrote them, the two values are read again and
// nothing else start-up read changes.
TEST(StartupSettings, WaypointValuesAreReadAgainAlone) {
  test::TempDir dir;
  Profile profile(dir / "Tarsel.ini");
  profile.writeString("Options", "AddressName", "Pier,1,2,3~`~");
  StartupSettings settings = readStartupSettings(profile);
  profile.writeInt("WayPoint", "FenPin", 3);
  profile.writeInt("WayPoint", "AltitudeGPS", 150);
  // Clearing the list in the file must not reach the settings already read, because only the two
  // waypoint keys are read again.
  profile.writeString("Options", "AddressName", "");
  readWaypointValues(profile, settings);
  EXPECT_EQ(settings.fenPin, 3);
  EXPECT_EQ(settings.altitudeGps, 150);
  ASSERT_EQ(settings.addresses.size(), 1u);
  EXPECT_EQ(settings.addresses[0].name, "Pier");
}

}  // namespace
}  // namespace tarsel
