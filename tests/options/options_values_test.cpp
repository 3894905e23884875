/*
 * Checks OptionsValues, the three option pages loaded from a Profile and a port source and applied
 * back as one write. Each test builds a fresh Sheet over a temporary settings file, edits the
 * pages, calls apply, and then reads both the outcome and the file text. A refusal leaves the file
 * byte for byte as written. A clean apply touches only the WayPoint keys plus whatever was chosen
 * or changed. A file that cannot be replaced reports writeFailed and keeps the pending entries.
 */
#include "options/options_values.h"

#include <gtest/gtest.h>

#include "support/fake_port_source.h"
#include "support/temp_dir.h"
#include "support/test_catalogues.h"

namespace tarsel {
namespace {

// CRLF endings, a comment line, an unknown key (Extra) and other owners' sections let the tests
// compare the whole file text. ZhiShiShiJian=77 and FenPin=9 are values that apply rewrites, to 0
// and 1.
const std::string kFile =
    "; hand-written\r\n"
    "[Settings]\r\n"
    "COMPORT=ttyUSB1\r\n"
    "WifiPeer=bridge\r\n"
    "[Options]\r\n"
    "Map=earth\r\n"
    "HAND=2\r\n"
    "[WayPoint]\r\n"
    "Speed=2000\r\n"
    "ZhiShiShiJian=77\r\n"
    "FenPin=9\r\n"
    "Extra=kept\r\n"
    "[Voice]\r\n"
    "Rate=3\r\n";

// Members initialise in declaration order, so dir exists before profile takes a path inside it.
// The body writes kFile before load, so every Sheet starts from the same text. The stored port
// ttyUSB1 is not among the listed ones.
struct Sheet {
  test::TempDir dir;
  Profile profile{dir / "Tarsel.ini"};
  test::FakePortSource ports{{"ttyS0", "ttyUSB0"}};
  OptionsValues values;
  Sheet() {
    test::writeFile(dir / "Tarsel.ini", kFile);
    values = OptionsValues::load(profile, ports);
  }
  std::string file() const { return test::readFile(dir / "Tarsel.ini"); }
};

// The first refused field of the first page that has one; nothing at all is
// written, not even the pages that passed.
TEST(OptionsValues, ARefusedFieldWritesNothing) {
  // field is an index within the refused page; the com page's case expects 0.
  struct Case {
    std::function<void(OptionsValues&)> edit;
    OptionsValues::Page page;
    int field;
    std::string message;
  } cases[] = {
      {[](OptionsValues& v) { v.waypoint.setText(WaypointOptions::kAltitude, "4"); }, OptionsValues::kWaypointPage,
       WaypointOptions::kAltitude, "Please enter an integer between 5 and 10000."},
      {[](OptionsValues& v) { v.waypoint.setText(WaypointOptions::kAltitudeGps, "1e3"); }, OptionsValues::kWaypointPage,
       WaypointOptions::kAltitudeGps, "Please enter an integer."},
      {[](OptionsValues& v) {
         // A port choice alone passes, so the refusal lands on the WiFi page's peer field.
         v.com.choose(0);
         v.wifi.setText(WifiOptions::kPeer, "127.0.0.1:0");
       },
       OptionsValues::kWifiPage, WifiOptions::kPeer, std::string(kWifiPeerText)},
      {[](OptionsValues& v) {
         // All three pages hold a bad value here, and the com page's refusal is the one reported.
         v.waypoint.setText(WaypointOptions::kAltitudeGps, "x");
         v.wifi.setText(WifiOptions::kLocalPort, "0");
         v.com.type("");
       },
       OptionsValues::kComPage, 0, std::string(kBlankPortText)},
  };
  // A fresh Sheet per case keeps one case's edits and file out of the next.
  for (const Case& c : cases) {
    Sheet s;
    c.edit(s.values);
    OptionsValues::Outcome outcome = s.values.apply(s.profile);
    ASSERT_TRUE(outcome.refused) << c.message;
    EXPECT_FALSE(outcome.applied());
    EXPECT_EQ(outcome.refused->page, c.page);
    EXPECT_EQ(outcome.refused->field, c.field);
    EXPECT_EQ(outcome.refused->message, c.message);
    EXPECT_EQ(s.file(), kFile);
  }
}

// Untouched pages write the ten "WayPoint" keys and nothing else: no port,
// no bridge, no key of another owner, every other line as it was.
TEST(OptionsValues, ApplyWritesTheTenWaypointKeysAndNothingElse) {
  Sheet s;
  ASSERT_TRUE(s.values.apply(s.profile).applied());
  EXPECT_EQ(s.file(),
            "; hand-written\r\n"
            "[Settings]\r\n"
            "COMPORT=ttyUSB1\r\n"
            "WifiPeer=bridge\r\n"
            "[Options]\r\n"
            "Map=earth\r\n"
            "HAND=2\r\n"
            "[WayPoint]\r\n"
            "Speed=2000\r\n"
            "ZhiShiShiJian=0\r\n"
            "FenPin=1\r\n"
            "Extra=kept\r\n"
            "Altitude=100\r\n"
            "AltitudeGPS=100\r\n"
            "ZhuanWanLiang=100\r\n"
            "ZhiShiHangXian=90\r\n"
            "ZhiXingDuoJi=100\r\n"
            "DelayTime=100\r\n"
            "RepeatTime=100\r\n"
            "[Voice]\r\n"
            "Rate=3\r\n");
}

TEST(OptionsValues, ChosenPortAndChangedBridgeAreWrittenTogether) {
  Sheet s;
  s.values.com.choose(0);  // ttyUSB0
  s.values.waypoint.setText(WaypointOptions::kAltitudeGps, "150");
  s.values.wifi.setText(WifiOptions::kPeer, "127.0.0.1:55556");
  ASSERT_TRUE(s.values.apply(s.profile).applied());
  EXPECT_EQ(s.profile.getString("Settings", "COMPORT"), "ttyUSB0");
  EXPECT_EQ(s.profile.getString("Settings", "WifiPeer"), "127.0.0.1:55556");
  // The fallback shows WifiLocalPort was never written, since that field was not edited.
  EXPECT_EQ(s.profile.getString("Settings", "WifiLocalPort", "absent"), "absent");
  EXPECT_EQ(s.profile.getInt("WayPoint", "AltitudeGPS", 0), 150);
  EXPECT_EQ(s.profile.getString("Options", "Map"), "earth");
  EXPECT_EQ(s.profile.getInt("Options", "HAND", 0), 2);
}

TEST(OptionsValues, AFileThatCannotBeReplacedKeepsEverything) {
  test::TempDir dir;
  // A directory with a child at the settings path keeps the file from being replaced, so the write
  // fails.
  std::filesystem::create_directories(dir / "Tarsel.ini" / "inside");
  Profile profile(dir / "Tarsel.ini");
  test::FakePortSource ports;
  OptionsValues values = OptionsValues::load(profile, ports);
  values.wifi.setText(WifiOptions::kLocalPort, "9001");
  OptionsValues::Outcome outcome = values.apply(profile);
  EXPECT_TRUE(outcome.writeFailed);
  EXPECT_FALSE(outcome.refused);
  EXPECT_FALSE(outcome.applied());
  // Still to be written at the next try.
  EXPECT_EQ(values.wifi.profileEntries().size(), 1u);
}

// The sheet shows a refusal in the edition's words, a range filled in after.
TEST(OptionsValues, RefusalsAreInTheEditionsWords) {
  test::TaggingCatalogue catalogue;
  test::CatalogueScope scope(catalogue);
  // The tagging catalogue prefixes each text with the context it was looked up under, so the
  // expected strings show which class owns each refusal. A port of only a space counts as blank.
  const std::pair<std::function<void(OptionsValues&)>, std::string> cases[] = {
      {[](OptionsValues& v) { v.waypoint.setText(WaypointOptions::kAltitude, "4"); },
       "{tarsel::IntegerField}Please enter an integer between 5 and 10000."},
      {[](OptionsValues& v) { v.waypoint.setText(WaypointOptions::kAltitudeGps, "1e3"); },
       "{tarsel::IntegerField}Please enter an integer."},
      {[](OptionsValues& v) { v.wifi.setText(WifiOptions::kPeer, "127.0.0.1:0"); },
       "{tarsel::WifiOptions}Please enter the bridge's address as a.b.c.d:port."},
      {[](OptionsValues& v) { v.com.type(" "); }, "{tarsel::ComPortOptions}Please choose a port or type its name."},
  };
  for (const auto& [edit, message] : cases) {
    Sheet s;
    edit(s.values);
    const OptionsValues::Outcome outcome = s.values.apply(s.profile);
    ASSERT_TRUE(outcome.refused) << message;
    EXPECT_EQ(outcome.refused->message, message);
  }
}

}  // namespace
}  // namespace tarsel
