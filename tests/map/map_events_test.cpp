#include "map/map_events.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/startup_settings.h"
#include "map/map_host_state.h"
#include "map/skyway_drawing.h"
#include "support/recording_map_page.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "support/test_catalogues.h"

namespace tarsel {
namespace {

using Call = test::RecordingMapPage::Call;
using Strings = std::vector<std::string>;

SkywayPoint at(double latitude, double longitude, int32_t tag = 0) {
  SkywayPoint p;
  p.latitude = latitude;
  p.longitude = longitude;
  p.pageTag = tag;
  return p;
}

// The map host with its events, on a ready page; the settings file is a
// fresh one in a temporary folder.
class MapEventsTest : public ::testing::Test {
 protected:
  explicit MapEventsTest(bool mapOffsetDialog = false)
      : profile(dir / "Tarsel.ini"), host(profile, path), events(profile, path, host, dialogs, mapOffsetDialog) {
    host.setPage(page);
    host.setEvents(&events);
    events.setUi(&ui);
    events.links().apVersion = [this] { return apVersion; };
    send("1000;");
    page.calls.clear();
  }

  void send(std::string_view message) { host.onPageMessage(message); }
  std::string ini() const { return test::readFile(dir / "Tarsel.ini"); }
  std::vector<std::pair<double, double>> positions() const {
    std::vector<std::pair<double, double>> out;
    for (const SkywayPoint& p : path.points()) out.emplace_back(p.latitude, p.longitude);
    return out;
  }
  Strings tags() const {
    Strings out;
    for (const SkywayPoint& p : path.points()) out.push_back(std::to_string(p.pageTag));
    return out;
  }

  test::TempDir dir;
  Profile profile;
  SkywayPath path;
  test::RecordingMapPage page;
  test::ScriptedDialogs dialogs;
  test::ScriptedMapEventsUi ui;
  std::optional<int> apVersion;
  MapHostState host;
  MapEvents events;
};

// --- path edits -----------------------------------------------------------

TEST_F(MapEventsTest, AppendedPointsTakeTheAltitudeTheFirmwareUnderstands) {
  struct Case {
    std::optional<int> version;
    int32_t altitude;
  };
  for (const Case& c : {Case{std::nullopt, 100}, Case{120909, 100}, Case{120910, kDefaultAltitude}}) {
    SCOPED_TRACE(c.version.value_or(-1));
    path.clear();
    path.append(at(1, 2, 7));
    apVersion = c.version;
    send("1001;22.5,113.9,50,11,;22.6,114.0,50,12,;-22.7,-114.1,0,13,;");
    ASSERT_EQ(path.size(), 4u);
    EXPECT_EQ(tags(), (Strings{"7", "11", "12", "13"}));
    EXPECT_EQ(path[3].latitude, -22.7);
    EXPECT_EQ(path[3].longitude, -114.1);
    for (size_t i = 1; i < 4; ++i) {
      EXPECT_EQ(path[i].altitude, c.altitude);
      // Every other field keeps its default.
      SkywayPoint expected = at(path[i].latitude, path[i].longitude, path[i].pageTag);
      expected.altitude = c.altitude;
      EXPECT_EQ(path[i], expected);
    }
  }
}

TEST_F(MapEventsTest, HostileItemsAreSkippedAndTheRestAppended) {
  const char* hostile[] = {
      "22.5,113.9,50,;",             // a value missing
      "22.5,east,50,1,;",            // not a number
      "90.5,113.9,50,1,;",           // latitude beyond 90
      "22.5,-180.01,50,1,;",         // longitude beyond 180
      "22.5,113.9,high,1,;",         // the altitude is read, so it must be a number
      "22.5,113.9,50,1.5,;",         // a tag is an integer
      "22.5,113.9,50,4294967296,;",  // beyond 32 bits
      "nan,113.9,50,1,;",
      "1e999,113.9,50,1,;",
      "22.5,113.9,50,1;",  // the last value without its comma is none
  };
  for (const char* item : hostile) {
    SCOPED_TRACE(item);
    for (std::string_view code : {"1001;", "1010;"}) {
      path.clear();
      std::string text(item);
      if (code == "1010;") text.insert(text.size() - 1, "0,");
      send(std::string(code) + text + "10,20,0,3,0,;" + "30,40,0,4,");  // last item has no ";"
      EXPECT_EQ(positions(), (std::vector<std::pair<double, double>>{{10, 20}})) << code;
    }
  }
  // An edit of nothing but hostile items is no step to undo.
  const size_t steps = events.pathUndo().undoSteps();
  send("1001;91,0,0,0,;");
  send("1010;0,0,0,0,-1,;");
  EXPECT_EQ(events.pathUndo().undoSteps(), steps);
}

TEST_F(MapEventsTest, InsertedPointsGoAtTheirIndexOrLast) {
  struct Case {
    const char* index;
    Strings tags;
  };
  const Case cases[] = {
      {"0", {"9", "1", "2", "3"}},
      {"1", {"1", "9", "2", "3"}},
      {"3", {"1", "2", "3", "9"}},  // the count: appended
      // Beyond the count: appended too, with no gap points at 0, 0.
      {"4", {"1", "2", "3", "9"}},
      {"99999999999", {"1", "2", "3", "9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    path.clear();
    for (int tag : {1, 2, 3}) path.append(at(tag, tag, tag));
    send(std::string("1010;5.5,6.5,0,9,") + c.index + ",;");
    EXPECT_EQ(tags(), c.tags);
    for (const SkywayPoint& p : path.points()) {
      if (p.pageTag == 9) {
        EXPECT_EQ(p.altitude, 100);  // no status record yet: old firmware
      }
      EXPECT_NE(p.latitude, 0);
    }
  }
  apVersion = 130101;
  send("1010;1,1,0,10,0,;");
  EXPECT_EQ(path[0].altitude, kDefaultAltitude);
}

TEST_F(MapEventsTest, AMovedPointIsUndoneAsOneStepOnceThePageReportsTheEdit) {
  send("1001;1,1,0,1,;2,2,0,2,;");
  const SkywayPath drawn = path;
  // Indices outside the path and hostile values are ignored.
  for (const char* bad : {"1003;5,5,0,2,", "1003;5,5,0,-1,", "1003;5,5,0,x,", "1003;95,5,0,0,", "1003;5,5,0,"}) {
    send(bad);
    EXPECT_EQ(path, drawn) << bad;
  }
  send("1003;3.5,4.5,21,1,");
  EXPECT_EQ(positions(), (std::vector<std::pair<double, double>>{{1, 1}, {3.5, 4.5}}));
  EXPECT_EQ(path[1].pageTag, 21);
  send("1005;");

  page.calls.clear();
  ASSERT_TRUE(events.undo());
  EXPECT_EQ(path, drawn);
  // The page is given the path back in full.
  EXPECT_EQ(page.functions(), (Strings{"delskyway", "setskyway", "setskyway"}));
  EXPECT_EQ(page.calls[2].args, (Strings{"2.000000", "2.000000", "100", "2", "1"}));
}

// --- undo and redo --------------------------------------------------------

TEST_F(MapEventsTest, UndoRestoresThePathBeforeTheLastEditAndRedoBringsItBack) {
  // With nothing to undo or redo nothing changes and nothing is drawn.
  EXPECT_FALSE(events.undo());
  EXPECT_FALSE(events.redo());
  EXPECT_TRUE(page.calls.empty());

  send("1001;1,1,0,1,;");
  const SkywayPath first = path;
  send("1001;2,2,0,2,;");
  const SkywayPath second = path;
  ASSERT_TRUE(events.undo());
  EXPECT_EQ(path, first);
  ASSERT_TRUE(events.undo());
  EXPECT_TRUE(path.empty());
  EXPECT_FALSE(events.undo());
  EXPECT_TRUE(path.empty());
  ASSERT_TRUE(events.redo());
  EXPECT_EQ(path, first);
  ASSERT_TRUE(events.redo());
  EXPECT_EQ(path, second);
  EXPECT_FALSE(events.redo());

  // A page that never stops editing keeps only the latest steps.
  for (size_t i = 0; i < kMostUndoSteps + 5; ++i) send("1005;");
  EXPECT_EQ(events.pathUndo().undoSteps(), kMostUndoSteps);
}

TEST_F(MapEventsTest, ANewEditEmptiesTheRedoList) {
  send("1001;1,1,0,1,;");
  send("1001;2,2,0,2,;");
  ASSERT_TRUE(events.undo());
  send("1001;3,3,0,3,;");
  const SkywayPath afterEdit = path;
  // Ctrl+Y would otherwise bring back the path with point 2, older than this edit.
  EXPECT_FALSE(events.redo());
  EXPECT_EQ(path, afterEdit);
  ASSERT_TRUE(events.undo());
  EXPECT_EQ(positions(), (std::vector<std::pair<double, double>>{{1, 1}}));
}

TEST_F(MapEventsTest, AFullRedrawIsWhatTheNextEditsUndoReturnsTo) {
  send("1001;1,1,0,1,;");
  // Another part of the station replaces the path and redraws it, through the host.
  path.clear();
  path.append(at(5, 5, 5));
  redrawSkyway(host, path);
  const SkywayPath loaded = path;
  send("1001;6,6,0,6,;");
  ASSERT_TRUE(events.undo());
  EXPECT_EQ(path, loaded);
}

TEST_F(MapEventsTest, DeletingAWaypointTellsThePageAndIsUndone) {
  send("1001;1,1,0,1,;2,2,0,2,;3,3,0,3,;");
  const SkywayPath before = path;
  page.calls.clear();
  EXPECT_FALSE(events.deleteWaypoint(3));
  EXPECT_TRUE(page.calls.empty());
  ASSERT_TRUE(events.deleteWaypoint(1));
  EXPECT_EQ(tags(), (Strings{"1", "3"}));
  EXPECT_EQ(page.calls, (std::vector<Call>{{"delskywaypt", {"1"}}}));
  ASSERT_TRUE(events.undo());
  EXPECT_EQ(path, before);
}

TEST_F(MapEventsTest, TheWaypointMenuOpensForAPointOfThePathWhereThePageSays) {
  send("1001;1,1,0,1,;2,2,0,2,;");
  for (const char* ignored : {"6001;2,10,20,", "6001;-1,10,20,", "6001;a,10,20,", "6001;1,10,"}) send(ignored);
  EXPECT_TRUE(ui.menus.empty());
  // The operator picks "Delete" while the menu is up.
  ui.onMenu = [this](const test::ScriptedMapEventsUi::Menu& menu) { events.deleteWaypoint(std::stoul(menu.target)); };
  send("6001;1,120.5,64,");
  ASSERT_EQ(ui.menus.size(), 1u);
  EXPECT_EQ(ui.menus[0].kind, "wp");
  EXPECT_EQ(ui.menus[0].target, "1");
  EXPECT_EQ(ui.menus[0].x, 120.5);
  EXPECT_EQ(ui.menus[0].y, 64);
  EXPECT_EQ(tags(), (Strings{"1"}));
}

TEST_F(MapEventsTest, ADoubleClickOnAPointOpensThePathEditor) {
  send("1001;1,1,0,1,;");
  page.calls.clear();
  send("1002;");
  EXPECT_EQ(ui.pathEditorOpenings, 1);
  EXPECT_TRUE(page.calls.empty());
}

TEST_F(MapEventsTest, AnAcceptedEditWaypointRedrawsThePointAndCanBeUndone) {
  send("1001;10.5,20.25,0,7,;11,21,0,8,;");
  const SkywayPath before = path;
  page.calls.clear();
  // Cancelled: nothing is called, nothing changes.
  EXPECT_FALSE(events.editWaypoint(1));
  EXPECT_FALSE(events.editWaypoint(2));  // outside the path: no dialog
  EXPECT_EQ(ui.editedWaypoints, (std::vector<size_t>{1}));
  EXPECT_TRUE(page.calls.empty());
  EXPECT_EQ(path, before);

  ui.onEditWaypoint = [this](size_t index) {
    SkywayPoint p = path[index];
    p.altitude = 80;
    path.set(index, p);
    return true;
  };
  ASSERT_TRUE(events.editWaypoint(0));
  EXPECT_EQ(page.calls, (std::vector<Call>{{"updatewaypoint", {"10.500000", "20.250000", "80", "7", "0"}}}));
  ASSERT_TRUE(events.undo());
  EXPECT_EQ(path, before);

  // OK with nothing changed still tells the page, but leaves no undo step.
  ui.onEditWaypoint = [](size_t) { return true; };
  const size_t steps = events.pathUndo().undoSteps();
  page.calls.clear();
  ASSERT_TRUE(events.editWaypoint(1));
  EXPECT_EQ(page.functions(), (Strings{"updatewaypoint"}));
  EXPECT_EQ(events.pathUndo().undoSteps(), steps);
}

// --- measures -------------------------------------------------------------

// One degree of longitude at the equator, by hand: 2 asin(sin(r/2)) x 6378.137
// with r = 0.017453292222 rad is 111.319484 km.
TEST_F(MapEventsTest, MeasurementTextsInTheStatusBar) {
  send("5001;0,1,5,");
  send("5002;0,0,5,0,1,0,");
  send("5003;0,0,5,1,0,0,");
  send("5005;0,2,0,");  // an empty path: nothing
  path.append(at(0, 0));
  path.append(at(0, 1));
  send("5005;0,2,7.25,");
  EXPECT_EQ(ui.statuses, (Strings{
                             "Mouse [1.00000, 0.00000, 5.00000]",
                             "Mouse [0.00000, 0.00000, 5.00000]距离 111.319 千米",
                             "Mouse [0.00000, 0.00000, 5.00000]Distance 111.319 Km",
                             "Mouse [2.00000, 0.00000, 7.25000] From Pre Point 111.319 Km ,Path Length 222.639Km",
                         }));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text,
            "Start Point: 0.00000, 0.00000\nEnd   Point: 0.00000, 1.00000\nDistance:  111.319 Km");
  // Values missing or not numbers show nothing.
  for (const char* bad : {"5001;0,1,", "5002;0,0,5,0,", "5003;0,x,5,1,0,0,", "5005;0,,0,"}) send(bad);
  EXPECT_EQ(ui.statuses.size(), 4u);
  EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(MapEventsTest, TheClickedPointBecomesTheTargetPointAndItsHeightGoesToTheWifiLink) {
  std::vector<std::pair<int32_t, int32_t>> targets;
  std::vector<double> heights;
  events.links().setTargetPoint = [&](int32_t a, int32_t b) { targets.emplace_back(a, b); };
  events.links().setClickedPointHeight = [&](double h) { heights.push_back(h); };
  send("5006;22.12345678,113.98765432,35.5,");
  send("5006;-33.86881966,-180,0,");
  for (const char* bad : {"5006;91,0,0,", "5006;0,181,0,", "5006;0,0,", "5006;0,0,h,"}) send(bad);
  EXPECT_EQ(targets, (std::vector<std::pair<int32_t, int32_t>>{{221234568, 1139876543}, {-338688197, -1800000000}}));
  EXPECT_EQ(heights, (std::vector<double>{35.5, 0}));
}

// --- placemarks -----------------------------------------------------------

constexpr const char* kView1 = "22.5,113.9,100,0,0,0,0,";
constexpr const char* kView2 = "22.6,114,200,10,20,0,1,";

TEST_F(MapEventsTest, PlaceMarksAreStoredPerModeAndReloadedWithoutDuplicates) {
  ui.names = {"Tower", "Gate"};
  send(std::string("3001;") + kView1);
  send(std::string("3001;") + kView2);
  EXPECT_EQ(ini(), "[Options]\r\nPlaceMark=22.5,113.9,100,0,0,0,0,```Tower~`~22.6,114,200,10,20,0,1,```Gate~`~\r\n");
  EXPECT_EQ(page.calls[0], (Call{"AddPlaceMaktToMap", {"22.5", "113.9", "Tower"}}));
  EXPECT_EQ(page.calls[1], (Call{"setfuncode", {"0"}}));
  EXPECT_EQ(ui.clickModes, (std::vector<int>{0, 0}));
  EXPECT_EQ(ui.shownNames, (Strings{"", ""}));

  // Edit renames the bar entry and the setting as well as the page's mark.
  ui.names = {"Mast"};
  page.calls.clear();
  events.editPlaceMark(".Tower");
  EXPECT_EQ(ui.shownNames.back(), "Tower");
  EXPECT_EQ(page.calls, (std::vector<Call>{{"EditPlaceMaktToMap", {".Tower", "Mast"}}}));
  EXPECT_EQ(ini(), "[Options]\r\nPlaceMark=22.5,113.9,100,0,0,0,0,```Mast~`~22.6,114,200,10,20,0,1,```Gate~`~\r\n");

  // A second "1000;" reloads the same marks: the next write holds no duplicates.
  send("1000;");
  ui.names = {"Pier"};
  send(std::string("3001;") + kView1);
  const std::string three =
      "PlaceMark=22.5,113.9,100,0,0,0,0,```Mast~`~22.6,114,200,10,20,0,1,```Gate~`~22.5,113.9,100,0,0,0,0,```Pier~`~";
  EXPECT_EQ(ini(), "[Options]\r\n" + three + "\r\n");

  page.calls.clear();
  events.deletePlaceMark(".Gate");
  EXPECT_EQ(page.calls, (std::vector<Call>{{"DelPlaceMaktToMap", {".Gate"}}}));
  const std::string earth = "PlaceMark=22.5,113.9,100,0,0,0,0,```Mast~`~22.5,113.9,100,0,0,0,0,```Pier~`~";
  EXPECT_EQ(ini(), "[Options]\r\n" + earth + "\r\n");

  // The Maps page has its own marks; the Earth marks are not carried over.
  host.setEarthMode(false);
  send("1000;");
  EXPECT_TRUE(events.navPosTree().placeMarks.empty());
  ui.names = {"Dock"};
  send(std::string("3002;") + kView2);
  EXPECT_EQ(ini(), "[Options]\r\n" + earth + "\r\nPlaceMarkMaps=22.6,114,200,10,20,0,1,```Dock~`~\r\n");
  ui.names = {"Quay"};
  events.editPlaceMark(".Dock");
  events.deleteNavPosItem(kFirstPlaceMarkItem + int(kFixedNavPosEntries));
  EXPECT_EQ(ini(), "[Options]\r\n" + earth + "\r\nPlaceMarkMaps=\r\n");

  // Back in Earth mode its marks come back from the setting, onto the page too.
  host.setEarthMode(true);
  page.calls.clear();
  send("1000;");
  EXPECT_EQ(events.navPosTree().placeMarks,
            (std::vector<NavPosItem>{{"Mast", kFirstPlaceMarkItem + 4}, {"Pier", kFirstPlaceMarkItem + 5}}));
  EXPECT_EQ(page.calls[0], (Call{"AddPlaceMaktToMap", {"22.5", "113.9", "Mast"}}));
  EXPECT_EQ(page.calls[1], (Call{"AddPlaceMaktToMap", {"22.5", "113.9", "Pier"}}));
}

TEST_F(MapEventsTest, APlaceMarkNameWithAGraveAccentIsAskedForAgain) {
  ui.names = {"a`b", std::nullopt};
  send(std::string("3001;") + kView1);
  EXPECT_EQ(ui.shownNames, (Strings{"", "a`b"}));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, kPlaceMarkNameRefusedText);
  // Cancelled: nothing added, the mode unchanged.
  EXPECT_FALSE(std::filesystem::exists(dir / "Tarsel.ini"));
  EXPECT_TRUE(page.calls.empty());

  ui.names = {"a`b", "ab"};
  send(std::string("3001;") + kView1);
  EXPECT_EQ(ini(), "[Options]\r\nPlaceMark=22.5,113.9,100,0,0,0,0,```ab~`~\r\n");
  // Fewer than seven values, or a view that would end the entry, is no placemark.
  ui.names = {"x", "x", "x"};
  for (const char* bad : {"3001;1,2,3,4,5,6,", "3001;1,2,3,4,5,6,~`~,", "3002;1,2,3,4,5,6,%60,"}) send(bad);
  EXPECT_EQ(ui.names.size(), 3u);
}

TEST_F(MapEventsTest, ANameMatchingSeveralPlaceMarksRemovesThemAll) {
  profile.writeString("Options", "PlaceMark", "1,2,0,0,0,0,0,```A~`~3,4,0,0,0,0,0,```B~`~5,6,0,0,0,0,0,```A~`~");
  send("1000;");
  // The bar's "Pos" "Delete" on the first A: both go, from the page too.
  page.calls.clear();
  ASSERT_TRUE(events.deleteNavPosItem(kFirstPlaceMarkItem + 4));
  EXPECT_EQ(page.calls, (std::vector<Call>{{"DelPlaceMaktToMap", {".A"}}}));
  EXPECT_EQ(profile.getString("Options", "PlaceMark"), "3,4,0,0,0,0,0,```B~`~");
  EXPECT_EQ(events.navPosTree().placeMarks, (std::vector<NavPosItem>{{"B", kFirstPlaceMarkItem + 5}}));
  EXPECT_FALSE(events.deleteNavPosItem(kFirstPlaceMarkItem + 4));
  EXPECT_FALSE(events.deleteNavPosItem(kFirstPlaceMarkItem + 1));
}

// Each message that opens a dialog keeps its own text: a second one arriving
// while the first one's dialog is up is handled after it, with its own values.
TEST_F(MapEventsTest, APlaceMarkArrivingWhileTheDialogIsUpWaitsItsTurn) {
  ui.names = {"First", "Second"};
  ui.whileAsking = [this] { send(std::string("3002;") + kView2); };
  send(std::string("3001;") + kView1);
  EXPECT_EQ(profile.getString("Options", "PlaceMark"),
            "22.5,113.9,100,0,0,0,0,```First~`~22.6,114,200,10,20,0,1,```Second~`~");
}

TEST_F(MapEventsTest, ThePlaceMarkMenuOpensWithTheNameThePageSent) {
  send("6002;.Tower,33,44.5,");
  send("6002;.Tower,33,");
  ASSERT_EQ(ui.menus.size(), 1u);
  EXPECT_EQ(ui.menus[0].kind, "PlaceMark");
  EXPECT_EQ(ui.menus[0].target, ".Tower");
  EXPECT_EQ(ui.menus[0].x, 33);
  EXPECT_EQ(ui.menus[0].y, 44.5);
}

// --- addresses ------------------------------------------------------------

TEST_F(MapEventsTest, AFoundAddressIsAddedOnceAndSurvivesStartUpsReader) {
  send("8001;Cafe%2C Main St,22.5,113.9,");
  send("8001;Cafe%2C Main St,1,1,");
  send("8001;Pier 7,-22.25,-113.5,");
  for (const char* bad : {"8001;Bad,91,0,", "8001;Bad,0,181,", "8001;Bad,north,0,", "8001;Bad,0,"}) send(bad);
  EXPECT_EQ(profile.getString("Options", "AddressName"), "Cafe%2C Main St,22.5,113.9,~`~Pier 7,-22.25,-113.5,~`~");
  EXPECT_EQ(events.navPosTree().addresses,
            (std::vector<NavPosItem>{{"Cafe, Main St", kFirstAddressItem}, {"Pier 7", kFirstAddressItem + 1}}));

  const StartupSettings startup = readStartupSettings(profile);
  ASSERT_EQ(startup.addresses.size(), 2u);
  EXPECT_EQ(startup.addresses[0].name, "Cafe, Main St");
  EXPECT_EQ(startup.addresses[0].record, "Cafe%2C Main St,22.5,113.9,");

  // A fresh run reads the same list.
  MapHostState otherHost(profile, path);
  MapEvents other(profile, path, otherHost, dialogs);
  other.readAddresses();
  EXPECT_EQ(other.navPosTree().addresses, events.navPosTree().addresses);
}

TEST_F(MapEventsTest, DeletedAddressesKeepTheirPlacesAndTheOnlyOneLeavesAnEmptySetting) {
  send("8001;Home,1,2,");
  send("8001;Field,3,4,");
  ASSERT_TRUE(events.deleteNavPosItem(kFirstAddressItem));
  EXPECT_EQ(events.addresses().entries()[0].record(), kDeletedAddressRecord);
  EXPECT_EQ(profile.getString("Options", "AddressName"), "Field,3,4,~`~");
  EXPECT_EQ(events.navPosTree().addresses, (std::vector<NavPosItem>{{"Field", kFirstAddressItem + 1}}));
  EXPECT_FALSE(events.deleteNavPosItem(kFirstAddressItem));
  EXPECT_FALSE(events.deleteNavPosItem(kFirstAddressItem + 2));
  ASSERT_TRUE(events.deleteNavPosItem(kFirstAddressItem + 1));
  EXPECT_EQ(ini(), "[Options]\r\nAddressName=\r\n");
  // A deleted name may be found again.
  send("8001;Home,1,2,");
  EXPECT_EQ(profile.getString("Options", "AddressName"), "Home,1,2,~`~");
}

TEST(AddressNames, OnlyTheListsSeparatorsAreEncoded) {
  struct Case {
    std::string name;
    std::string stored;
  };
  const Case cases[] = {
      {"Plain name", "Plain name"}, {"a,b", "a%2Cb"},           {"100% `x` ~y~", "100%25 %60x%60 %7Ey%7E"},
      {"~`~", "%7E%60%7E"},         {"北京 %41", "北京 %2541"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(encodeAddressName(c.name), c.stored);
    EXPECT_EQ(decodeAddressName(c.stored), c.name);
  }
  // Stored before the names were encoded: any other "%" reads as it is.
  EXPECT_EQ(decodeAddressName("50%off %2c %41"), "50%off %2c %41");
}

// --- NAV POS bar and place search ------------------------------------------

TEST_F(MapEventsTest, NavPosItemsShowWhatTheyName) {
  profile.writeString("Options", "LastMap", "2001;1,2,3,4,5,6,7,");
  profile.writeString("Options", "PlaceMark", "9,8,7,6,5,4,3,```Hill~`~");
  send("1000;");
  send("8001;Home,1.5,2.5,");
  EXPECT_EQ(events.navPosTree().fixed,
            (std::vector<NavPosItem>{{"Plane View ", 1}, {"Path View", 2}, {"Default view", 3}}));
  page.calls.clear();
  events.activateNavPosItem(kPathViewItem);  // an empty path: nothing
  EXPECT_TRUE(page.calls.empty());
  path.append(at(4, 5));
  for (int item : {kPlaneViewItem, kPathViewItem, kDefaultViewItem, kFirstPlaceMarkItem + 4, kFirstAddressItem,
                   kFirstPlaceMarkItem + 5, kFirstAddressItem + 1})
    events.activateNavPosItem(item);
  EXPECT_EQ(page.calls, (std::vector<Call>{
                            {"setplanetomap", {}},
                            {"setpttomap", {"4.000000", "5.000000"}},
                            {"setLookAt", {"1", "2", "3", "4", "5", "6", "7"}},
                            {"setLookAt", {"9", "8", "7", "6", "5", "4", "3"}},
                            {"gotoaddress", {"Home"}},
                        }));
}

TEST_F(MapEventsTest, PlaceSearchGoesToTheAddressOnlineAndToStoredMatchesOffline) {
  send("8001;Home,1.5,2.5,");
  send("8001;Home2,3,4,");
  page.calls.clear();
  ui.searchTexts = {"  Home \t", std::nullopt};
  events.placeSearch();
  events.placeSearch();  // cancelled
  EXPECT_EQ(page.calls, (std::vector<Call>{{"gotoaddress", {"Home"}}}));

  send("7001;");  // no timer: the switch is at once
  ASSERT_TRUE(host.offline());
  send("1000;");
  page.calls.clear();
  ui.searchTexts = {" Home", "home"};
  events.placeSearch();
  events.placeSearch();  // exact match only
  EXPECT_EQ(page.calls, (std::vector<Call>{{"gotopoint", {"1.5", "2.5"}}}));
  events.activateNavPosItem(kFirstAddressItem + 1);
  EXPECT_EQ(page.calls.back(), (Call{"gotopoint", {"3", "4"}}));
}

// --- the map offset -------------------------------------------------------

TEST_F(MapEventsTest, TheEnglishEditionIgnoresTheMapOffset) {
  ui.offsets = {MapOffsetTexts{"1", "2"}};
  send("6003;0.5,0.25,");
  EXPECT_TRUE(ui.shownOffsets.empty());
  EXPECT_TRUE(page.calls.empty());
}

class ChineseMapEventsTest : public MapEventsTest {
 protected:
  ChineseMapEventsTest() : MapEventsTest(true) {}
};

TEST_F(ChineseMapEventsTest, TheMapOffsetDialogKeepsTwoNumbersAndTellsThePage) {
  ui.offsets = {MapOffsetTexts{"0.001", "x"}, std::nullopt, MapOffsetTexts{" -0.0021 ", "0.0035"}};
  send("6003;0.5,0.25,");
  send("6003;0.5,0.25,");
  EXPECT_TRUE(page.calls.empty());
  EXPECT_EQ(events.latitudeOffset(), 0);
  send("6003;0.5,0.25,");
  ASSERT_EQ(ui.shownOffsets.size(), 3u);
  EXPECT_EQ(ui.shownOffsets[0].latitude, "0.5");
  EXPECT_EQ(ui.shownOffsets[0].longitude, "0.25");
  EXPECT_EQ(page.calls, (std::vector<Call>{{"setpmapoffset", {"-0.002100", "0.003500"}}}));
  EXPECT_EQ(events.latitudeOffset(), -0.0021);
  EXPECT_EQ(events.longitudeOffset(), 0.0035);
}

// --- the Chinese edition's words ----------------------------------------------

// The texts of the map's events as a translator writes them: each format keeps
// its conversions in order.
void addChineseTexts(test::ScopedCatalogue& zh) {
  const char* c = "tarsel::MapEvents";
  zh.add(c, "Mouse [%.5lf, %.5lf, %.5lf]", "鼠标 [%.5lf, %.5lf, %.5lf]");
  zh.add(c, "Distance %.3lf Km", "距离 %.3lf 千米");
  zh.add(c, "Start Point: %.5lf, %.5lf\nEnd   Point: %.5lf, %.5lf\nDistance:  %.3lf Km",
         "起点：%.5lf, %.5lf\n终点：%.5lf, %.5lf\n距离：%.3lf 千米");
  zh.add(c, " From Pre Point %.3lf Km ,Path Length %.3lfKm", " 距上一航点 %.3lf 千米，航线长度 %.3lf 千米");
  zh.add(c, std::string(kPlaceMarkNameRefusedText), "标注名称不能含有字符 `。");
  zh.add(c, "Plane View ", "飞机视图 ");
  zh.add(c, "Path View", "航线视图");
  zh.add(c, "Default view", "默认视图");
}

// One station's map events on a ready page, English or with the Chinese texts.
struct EditionRun {
  explicit EditionRun(bool chinese) : host(profile, path), events(profile, path, host, dialogs, chinese) {
    if (chinese) addChineseTexts(zh);
    host.setPage(page);
    host.setEvents(&events);
    events.setUi(&ui);
  }
  test::TempDir dir;
  Profile profile{dir / "Tarsel.ini"};
  SkywayPath path;
  test::RecordingMapPage page;
  test::ScriptedDialogs dialogs;
  test::ScriptedMapEventsUi ui;
  test::ScopedCatalogue zh;  // empty for the English edition
  MapHostState host;
  MapEvents events;
};

TEST(MapEventsEditions, TheChineseEditionShowsItsWordsAndCallsThePageAsTheEnglishOne) {
  struct Seen {
    std::vector<Call> calls;
    Strings statuses, messages;
    std::vector<NavPosItem> fixedItems;
    std::string ini;
  };
  auto run = [](bool chinese) {
    EditionRun r(chinese);
    r.ui.names = {"a`b", "Hill"};
    for (const char* message :
         {"1000;", "1001;0,0,0,1,;0,1,0,2,;", "5001;0,1,5,", "5002;0,0,5,0,1,0,", "5003;0,0,5,1,0,0,", "5005;0,2,7.25,",
          "3001;22.5,113.9,100,0,0,0,0,", "8001;Home,1.5,2.5,", "6001;1,10,20,"})
      r.host.onPageMessage(message);
    r.events.deleteWaypoint(0);
    r.events.undo();
    Seen seen{r.page.calls, r.ui.statuses, {}, r.events.navPosTree().fixed, test::readFile(r.dir / "Tarsel.ini")};
    for (const auto& m : r.dialogs.messages) seen.messages.push_back(m.text);
    return seen;
  };
  const Seen english = run(false);
  const Seen chinese = run(true);
  // What goes to the page and the settings file does not depend on the words.
  EXPECT_EQ(chinese.calls, english.calls);
  EXPECT_EQ(chinese.ini, english.ini);
  EXPECT_EQ(chinese.fixedItems,
            (std::vector<NavPosItem>{
                {"飞机视图 ", kPlaneViewItem}, {"航线视图", kPathViewItem}, {"默认视图", kDefaultViewItem}}));
  EXPECT_EQ(english.fixedItems[0].text, "Plane View ");
  EXPECT_EQ(chinese.statuses, (Strings{
                                  "鼠标 [1.00000, 0.00000, 5.00000]",
                                  "鼠标 [0.00000, 0.00000, 5.00000]距离 111.319 千米",
                                  "鼠标 [0.00000, 0.00000, 5.00000]距离 111.319 千米",
                                  "鼠标 [2.00000, 0.00000, 7.25000] 距上一航点 111.319 千米，航线长度 222.639 千米",
                              }));
  EXPECT_EQ(chinese.messages, (Strings{"起点：0.00000, 0.00000\n终点：0.00000, 1.00000\n距离：111.319 千米",
                                       "标注名称不能含有字符 `。"}));
  EXPECT_EQ(english.messages[1], kPlaceMarkNameRefusedText);
}

// A translation that does not keep its conversions shows what it can and never
// reads a value that is not there.
TEST(MapEventsEditions, AFormatWithOtherConversionsFillsOnlyItsRealsInOrder) {
  struct Case {
    const char* translation;
    const char* shown;
  };
  for (const Case& c : {
           Case{"%s %d %.5lf|%.1f|%.0lf %.5lf", "%s %d 1.00000|0.0|5 %.5lf"},
           Case{"100%% %.2lf%", "100% 1.00%"},
           Case{"%.999lf %lf %.3", "%.999lf %lf %.3"},
       }) {
    SCOPED_TRACE(c.translation);
    EditionRun r(true);
    r.zh.add("tarsel::MapEvents", "Mouse [%.5lf, %.5lf, %.5lf]", c.translation);
    r.host.onPageMessage("1000;");
    r.host.onPageMessage("5001;0,1,5,");
    EXPECT_EQ(r.ui.statuses, (Strings{c.shown}));
  }
}

}  // namespace
}  // namespace tarsel
