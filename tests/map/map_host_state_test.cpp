/*
 * Tests the layer between a map page and its host. It holds back page calls until the page sends
 * "1000;", then restores the stored view for the current mode and redraws the skyway path. It
 * stores "2001;" and "2002;" view messages in the profile. On "7001;" failures it switches to the
 * offline pages once, after a timer. The fixture wires every hook to append a line to `events`, so
 * tests can compare the order of effects. Timer callbacks are kept rather than run, so each test
 * decides when they fire. The later tests cover checking map service addresses, reading them from
 * settings and encoding them into the page query.
 */
#include "map/map_host_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "map/page_message.h"
#include "map/skyway_drawing.h"
#include "support/recording_map_page.h"
#include "support/temp_dir.h"
#include "support/test_catalogues.h"

namespace tarsel {
namespace {

using Strings = std::vector<std::string>;

// Only the four given members are set; every other member of the point, such as `checked`, keeps
// its default.
SkywayPoint point(double lat, double lon, int32_t altitude, int32_t tag) {
  SkywayPoint p;
  p.latitude = lat;
  p.longitude = lon;
  p.altitude = altitude;
  p.pageTag = tag;
  return p;
}

// Each hook records its effect as text, and `startTimer` only stores its callback. A test can
// therefore check what was asked for before anything runs.
class MapHostStateTest : public ::testing::Test {
 protected:
  MapHostStateTest() {
    MapHostHooks& h = host.hooks();
    h.startTimer = [this](std::chrono::milliseconds ms, std::function<void()> fn) {
      events.push_back("timer " + std::to_string(ms.count()));
      timers.push_back(std::move(fn));
    };
    // Records the path the host reports at call time, so each load event shows which page (online
    // or offline, earth or maps) would open.
    h.loadPage = [this] { events.push_back("load " + host.pagePath()); };
    h.stopBrowser = [this] { events.push_back("stop"); };
    h.setCaption = [this](std::string_view caption) { events.push_back("caption " + std::string(caption)); };
    host.setPage(page);
  }

  // "(none)" is the fallback for a missing key, which sets it apart from a stored empty value.
  std::string stored(std::string_view key) { return profile.getString(kMapStateSection, key, "(none)"); }
  void store(std::string_view key, std::string_view value) { profile.writeString(kMapStateSection, key, value); }

  // The order of these members matters: members are built in declaration order, so `dir`,
  // `profile`, `path` and `page` all exist before `host` is built from references to `profile` and
  // `path`.
  test::TempDir dir;
  Profile profile{dir / "Tarsel.ini"};
  SkywayPath path;
  test::RecordingMapPage page;
  MapHostState host{profile, path};
  Strings events;
  std::vector<std::function<void()>> timers;
};

// Before the page is ready, `call` returns false and a redraw reaches the page with nothing.
TEST_F(MapHostStateTest, BeforeReadyARedrawCallsNothingAfterItOneDelskywayAndASetskywayPerPoint) {
  path.append(point(22.5, 113.25, 120, 7));
  path.append(point(22.6, 113.35, kDefaultAltitude, 8));
  path.append(point(-33.875, 151.5, 40, 9));

  EXPECT_FALSE(host.call("setplane", {"1", "2", "3", "0", "0"}));
  redrawSkyway(host, path);
  EXPECT_TRUE(page.calls.empty());
  EXPECT_FALSE(host.ready());

  // Earth mode with no view stored: the ready page gets the path and nothing else.
  host.onPageMessage("1000;");
  EXPECT_TRUE(host.ready());
  EXPECT_EQ(page.functions(), (Strings{"delskyway", "setskyway", "setskyway", "setskyway"}));

  page.calls.clear();
  redrawSkyway(host, path);
  // Each `setskyway` call carries latitude and longitude with six decimals, the altitude, the tag
  // and the zero-based index of the point. The second point's `kDefaultAltitude` reaches the page
  // as 9999.
  const std::vector<test::RecordingMapPage::Call> expected = {
      {"delskyway", {}},
      {"setskyway", {"22.500000", "113.250000", "120", "7", "0"}},
      {"setskyway", {"22.600000", "113.350000", "9999", "8", "1"}},
      {"setskyway", {"-33.875000", "151.500000", "40", "9", "2"}},
  };
  EXPECT_EQ(page.calls, expected);
}

// The redraw on ready uses the path as it is at that moment. After every `setskyway` call, one
// `setSkyWayPTcolor` call follows for each checked point, with its index and 1. Here that means
// points 1 and 3.
TEST_F(MapHostStateTest, ReadyRedrawsThePathAsItIsThenAndReColoursConfirmedPoints) {
  host.onPageMessage("1000;");
  path.append(point(1, 2, 100, 0));
  SkywayPoint confirmed = point(3, 4, 100, 0);
  confirmed.checked = 1;
  path.append(confirmed);
  path.append(point(5, 6, 100, 0));
  path.append(confirmed);

  // A reload: nothing reaches the new page until it is ready again.
  host.pageLoadStarted();
  // `pageLoadStarted` clears ready, so page calls are refused until the new page sends "1000;".
  EXPECT_FALSE(host.call("delskyway", {}));
  page.calls.clear();

  host.onPageMessage("1000;");
  EXPECT_EQ(page.functions(), (Strings{"delskyway", "setskyway", "setskyway", "setskyway", "setskyway",
                                       "setSkyWayPTcolor", "setSkyWayPTcolor"}));
  EXPECT_EQ(page.calls[5].args, (Strings{"1", "1"}));
  EXPECT_EQ(page.calls[6].args, (Strings{"3", "1"}));
}

// `lastMap` is written under `kLastEarthViewKey` and `lastMapZoom` under `kLastMapsViewKey`.
// `lookAt` holds the expected `setLookAt` arguments; nullopt means no `setLookAt` call is
// expected.
struct RestoreCase {
  const char* name;
  bool earth;
  std::optional<std::string> lastMap;
  std::optional<std::string> lastMapZoom;
  std::optional<Strings> lookAt;
};

TEST_F(MapHostStateTest, TheLastViewOfTheModeIsRestoredWhenThePageIsReady) {
  // Only the key of the current mode is read, and its text must start with 2001 or 2002 and hold
  // at least seven values; extra values are dropped. In maps mode with nothing stored, the view
  // defaults to 40.0,116.0,8,0,0,0,0. In a 2002 text, a NaN latitude becomes 40.0 and a NaN
  // longitude becomes 116.0, one at a time. A 2001 text keeps its NaN, even under the maps key.
  const RestoreCase cases[] = {
      {"earth, nothing stored", true, std::nullopt, "2002;1,2,3,4,5,6,7,", std::nullopt},
      {"earth view as stored", true, "2001;22.5,113.9,1200,10,20,30,40,", std::nullopt,
       Strings{"22.5", "113.9", "1200", "10", "20", "30", "40"}},
      {"earth NaN passed as it is", true, "2001;NaN,NaN,1,0,0,0,0,", std::nullopt,
       Strings{"NaN", "NaN", "1", "0", "0", "0", "0"}},
      {"maps default", false, "2001;9,9,9,9,9,9,9,", std::nullopt, Strings{"40.0", "116.0", "8", "0", "0", "0", "0"}},
      {"maps NaN", false, std::nullopt, "2002;NaN,NaN,8,0,0,0,0,", Strings{"40.0", "116.0", "8", "0", "0", "0", "0"}},
      {"maps NaN latitude only", false, std::nullopt, "2002;NaN,12.5,9,1,2,3,4,",
       Strings{"40.0", "12.5", "9", "1", "2", "3", "4"}},
      {"maps NaN longitude only", false, std::nullopt, "2002;-12.5,NaN,9,1,2,3,4,",
       Strings{"-12.5", "116.0", "9", "1", "2", "3", "4"}},
      {"maps view as stored", false, std::nullopt, "2002;22.5,113.9,12,0,0,0,0,",
       Strings{"22.5", "113.9", "12", "0", "0", "0", "0"}},
      {"extra values dropped", false, std::nullopt, "2002;1,2,3,4,5,6,7,8,",
       Strings{"1", "2", "3", "4", "5", "6", "7"}},
      {"too few values", false, std::nullopt, "2002;1,2,3,4,5,6,", std::nullopt},
      {"earth page's view under maps", false, std::nullopt, "2001;NaN,2,3,4,5,6,7,",
       Strings{"NaN", "2", "3", "4", "5", "6", "7"}},
      {"other code", true, "1000;1,2,3,4,5,6,7,", std::nullopt, std::nullopt},
      {"not a message", false, std::nullopt, "40.0,116.0,8,0,0,0,0,", std::nullopt},
      {"empty", false, std::nullopt, "", std::nullopt},
  };
  for (const RestoreCase& c : cases) {
    // Removing the file clears both keys, so no case sees views stored by an earlier one.
    std::filesystem::remove(profile.file());
    if (c.lastMap) store(kLastEarthViewKey, *c.lastMap);
    if (c.lastMapZoom) store(kLastMapsViewKey, *c.lastMapZoom);
    // A fresh host per case starts in earth mode and not ready. The calls are cleared after setup,
    // so only what the ready message causes is compared.
    MapHostState fresh(profile, path);
    fresh.setPage(page);
    if (!c.earth) fresh.setEarthMode(false);
    page.calls.clear();

    fresh.onPageMessage("1000;");
    std::vector<test::RecordingMapPage::Call> expected = {{"delskyway", {}}};
    // A restored view is sent before the path is cleared, so `setLookAt` comes first.
    if (c.lookAt) expected.insert(expected.begin(), {"setLookAt", *c.lookAt});
    EXPECT_EQ(page.calls, expected) << c.name;
  }
}

// A view is stored whole, code and escapes included, under the key chosen by its code and not by
// the current mode. Here a maps view is stored while in earth mode. On restore, "%2D1.5" decodes
// to -1.5 and the NaN longitude becomes 116.0.
TEST_F(MapHostStateTest, ViewMessagesAreStoredWholeWhateverTheModeAndRestoredNextTime) {
  host.onPageMessage("2001;22.5,113.9,1200,0,0,0,0,");
  host.onPageMessage("2002;%2D1.5,NaN,8,0,0,0,0,");
  EXPECT_EQ(stored(kLastEarthViewKey), "2001;22.5,113.9,1200,0,0,0,0,");
  EXPECT_EQ(stored(kLastMapsViewKey), "2002;%2D1.5,NaN,8,0,0,0,0,");

  host.setEarthMode(false);
  host.onPageMessage("1000;");
  ASSERT_FALSE(page.calls.empty());
  EXPECT_EQ(page.calls[0], (test::RecordingMapPage::Call{"setLookAt", {"-1.5", "116.0", "8", "0", "0", "0", "0"}}));
}

// Three failures start only one timer of 1000 ms. The page stays ready and online until that timer
// fires.
TEST_F(MapHostStateTest, RepeatedOnlineFailuresSwitchToOfflineOnceAfterOneSecond) {
  host.onPageMessage("1000;");
  host.onPageMessage("7001;");
  host.onPageMessage("7001;");
  host.onPageMessage("7001;");
  EXPECT_EQ(events, (Strings{"timer 1000"}));
  EXPECT_FALSE(host.offline());
  EXPECT_TRUE(host.ready());
  EXPECT_EQ(host.pagePath(), "html/earth.htm");

  ASSERT_EQ(timers.size(), 1u);
  // Firing the timer sets the offline caption, stops the browser and loads the offline earth page,
  // in that order, and clears ready.
  timers[0]();
  EXPECT_EQ(events,
            (Strings{"timer 1000", "caption Verra GCS for Multi-Rotor[OffLine] ", "stop", "load OffLine/earth.htm"}));
  EXPECT_TRUE(host.offline());
  EXPECT_FALSE(host.ready());

  // The offline switch happens once per run; a mode change keeps to the offline pages.
  host.onPageMessage("7001;");
  // A further failure and a second run of the old callback add no events. After the switch, a mode
  // change loads from the OffLine folder.
  timers[0]();
  host.setEarthMode(false);
  EXPECT_EQ(events, (Strings{"timer 1000", "caption Verra GCS for Multi-Rotor[OffLine] ", "stop",
                             "load OffLine/earth.htm", "load OffLine/maps.htm"}));
}

// The pairs of a query, their values decoded.
std::vector<std::pair<std::string, std::string>> queryPairs(const std::string& query) {
  std::vector<std::pair<std::string, std::string>> pairs;
  size_t start = 0;
  while (start < query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    const std::string pair = query.substr(start, end - start);
    const size_t eq = pair.find('=');
    pairs.emplace_back(pair.substr(0, eq), eq == std::string::npos ? "" : percentDecodedUtf8(pair.substr(eq + 1)));
    start = end + 1;
  }
  return pairs;
}

// With no catalogue installed, the page query holds only the service addresses.
TEST_F(MapHostStateTest, TheChineseEditionLoadsThePageDirectlyWithItsWordsAndGoesOfflineUnderItsCaption) {
  const std::string servicesOnly = mapPageQuery(readMapServices(profile));
  EXPECT_EQ(host.pageQuery(), servicesOnly);  // no catalogue: the page keeps its own words

  test::ScopedCatalogue zh;
  // The caption entry is used only by the offline switch; it adds no pair to the query.
  zh.add("tarsel::MapHostState", std::string(kOfflineCaption), "Verra 多旋翼地面站[离线] ");
  zh.add("tarsel::MapHostState", "en", "zh-CN");
  zh.add("tarsel::MapHostState", "Zoom in", "放大");
  zh.add("tarsel::MapHostState", "Default", "默认 & 100%");
  // The services as before, then only the texts the edition words otherwise,
  // each read back exactly.
  std::vector<std::pair<std::string, std::string>> pairs = queryPairs(host.pageQuery());
  const std::vector<std::pair<std::string, std::string>> services = queryPairs(servicesOnly);
  // The service pairs come first and unchanged; after removing them, exactly the three translated
  // texts remain. "默认 & 100%" coming back whole shows that '&' and '%' in values are encoded.
  ASSERT_EQ(pairs.size(), services.size() + 3);
  EXPECT_TRUE(std::equal(services.begin(), services.end(), pairs.begin()));
  pairs.erase(pairs.begin(), pairs.begin() + std::ptrdiff_t(services.size()));
  EXPECT_EQ(pairs, (std::vector<std::pair<std::string, std::string>>{
                       {"lang", "zh-CN"}, {"zoomInTitle", "放大"}, {"defaultAltitude", "默认 & 100%"}}));

  // The page file itself, with nothing prepared before it; offline under the edition's caption.
  host.loadPage();
  host.onPageMessage("1000;");
  host.onPageMessage("7001;");
  ASSERT_EQ(timers.size(), 1u);
  timers[0]();
  EXPECT_EQ(events, (Strings{"load html/earth.htm", "timer 1000", "caption Verra 多旋翼地面站[离线] ", "stop",
                             "load OffLine/earth.htm"}));
}

// The callback outlives its host. Running it after the host is destroyed must not reach the
// `loadPage` hook, so `events` stays empty.
TEST_F(MapHostStateTest, AnOfflineSwitchDueAfterTheHostWentDoesNothing) {
  std::function<void()> due;
  {
    MapHostState gone(profile, path);
    gone.hooks().startTimer = [&](std::chrono::milliseconds, std::function<void()> fn) { due = std::move(fn); };
    gone.hooks().loadPage = [this] { events.push_back("load"); };
    gone.onPageMessage("7001;");
  }
  ASSERT_TRUE(due);
  due();
  EXPECT_TRUE(events.empty());
}

// Each `setEarthMode` call loads the mode's page and clears ready, even when the mode is
// unchanged, as the repeated `false` shows.
TEST_F(MapHostStateTest, EachModeChangeLoadsTheModesPageAndClearsReady) {
  EXPECT_TRUE(host.earthMode());
  host.loadPage();
  host.onPageMessage("1000;");
  host.setEarthMode(false);
  EXPECT_FALSE(host.ready());
  host.setEarthMode(false);
  host.setEarthMode(true);
  EXPECT_EQ(events,
            (Strings{"load html/earth.htm", "load html/maps.htm", "load html/maps.htm", "load html/earth.htm"}));
}

TEST_F(MapHostStateTest, AMessageArrivingWhileAnotherIsHandledWaitsForItsTurn) {
  // A dialog opened by one message runs an event loop that delivers the next:
  // here the timer hook stands for it.
  Strings seenInside;
  // The messages sent from inside the hook are queued. `seenInside` reads "(none)" because neither
  // is stored until the "7001;" handling returns, and afterwards the later one wins.
  host.hooks().startTimer = [&](std::chrono::milliseconds, std::function<void()>) {
    host.onPageMessage("2002;1,1,1,1,1,1,1,");
    host.onPageMessage("2002;2,2,2,2,2,2,2,");
    seenInside.push_back(stored(kLastMapsViewKey));
  };
  host.onPageMessage("7001;");
  EXPECT_EQ(seenInside, (Strings{"(none)"}));
  EXPECT_EQ(stored(kLastMapsViewKey), "2002;2,2,2,2,2,2,2,");
}

TEST_F(MapHostStateTest, MalformedAndUnknownMessagesChangeNothing) {
  // These cover an empty text, a missing ';', a short code, a leading space, a comma in place of
  // ';', letters and the unknown codes 9999, 1002 and 2003.
  for (const char* text : {"", "1000", "100;", " 1000;", "1000,", "abcd;", "9999;1,2,", "1002;", "2003;1,2,3,4,5,6,7,"})
    host.onPageMessage(text);
  EXPECT_FALSE(host.ready());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(stored(kLastEarthViewKey), "(none)");
  EXPECT_EQ(stored(kLastMapsViewKey), "(none)");
}

// With no hooks set and no page attached, a failure switches to offline at once, with no timer. A
// ready host still refuses calls because it has no page.
TEST_F(MapHostStateTest, WithoutATimerTheSwitchHappensAtOnceAndWithoutAPageNothingIsCalled) {
  MapHostState bare(profile, path);
  bare.onPageMessage("1000;");
  EXPECT_TRUE(bare.ready());
  EXPECT_FALSE(bare.call("delskyway", {}));
  bare.onPageMessage("7001;");
  EXPECT_TRUE(bare.offline());
  EXPECT_EQ(bare.pagePath(), "OffLine/earth.htm");
}

struct AddressCase {
  std::string value;
  bool tile;
  bool geocoder;
};

TEST(MapServices, OnlyWebAddressesWithTheirPlaceholdersAreUsed) {
  const AddressCase cases[] = {
      {"https://a.example.test/{z}/{x}/{y}.png", true, false},
      {"http://127.0.0.1:8080/tiles/{z}/{y}/{x}.jpg", true, false},
      {"HTTPS://A.EXAMPLE.TEST/{z}/{x}/{y}", true, false},
      {"https://g.example.test/search?q={q}&format=json", false, true},
      {"https://a.example.test/{z}/{x}/{y}?q={q}", true, true},
      {"https://a.example.test/{z}/{x}.png", false, false},
      {"https://a.example.test/{Z}/{X}/{Y}.png", false, false},
      {"ftp://a.example.test/{z}/{x}/{y}", false, false},
      {"file:///OffLine/tiles/{z}/{x}/{y}.png", false, false},
      {"javascript:alert(1)//{z}{x}{y}{q}", false, false},
      {"//a.example.test/{z}/{x}/{y}", false, false},
      {"https:///{z}/{x}/{y}", false, false},
      {"https://", false, false},
      {" https://a.example.test/{z}/{x}/{y}", false, false},
      {"https://a.example.test/{z}/{x}/{y} x", false, false},
      {"https://a.example.test/{z}/{x}/{y}\n", false, false},
      {"", false, false},
  };
  for (const AddressCase& c : cases) {
    EXPECT_EQ(isTileAddress(c.value), c.tile) << c.value;
    EXPECT_EQ(isGeocoderAddress(c.value), c.geocoder) << c.value;
  }
  EXPECT_TRUE(isTileAddress(kDefaultStreetTiles));
  EXPECT_TRUE(isTileAddress(kDefaultSatelliteTiles));
  EXPECT_TRUE(isGeocoderAddress(kDefaultGeocoder));
}

// Each setting is checked on its own. The satellite address lacks the tile placeholders, so only
// it falls back to its default.
TEST(MapServices, SettingsChooseTheServicesAndAnUnusableOneGivesTheDefault) {
  test::TempDir dir;
  Profile profile(dir / "Tarsel.ini");
  MapServices none = readMapServices(profile);
  EXPECT_EQ(none.streetTiles, kDefaultStreetTiles);
  EXPECT_EQ(none.satelliteTiles, kDefaultSatelliteTiles);
  EXPECT_EQ(none.geocoder, kDefaultGeocoder);

  profile.writeString("Options", "MapStreetTiles", "http://127.0.0.1:9/{z}/{x}/{y}.png");
  profile.writeString("Options", "MapSatelliteTiles", "http://127.0.0.1:9/sat.png");
  profile.writeString("Options", "MapGeocoder", "http://127.0.0.1:9/find?q={q}");
  MapServices set = readMapServices(profile);
  EXPECT_EQ(set.streetTiles, "http://127.0.0.1:9/{z}/{x}/{y}.png");
  EXPECT_EQ(set.satelliteTiles, kDefaultSatelliteTiles);
  EXPECT_EQ(set.geocoder, "http://127.0.0.1:9/find?q={q}");
}

TEST(MapServices, TheQueryCarriesEachAddressSoThePageReadsItBackExactly) {
  // The addresses hold '&', '+', a space, '#', raw UTF-8 bytes and a literal "%41". Every one must
  // be encoded so that decoding gives back the exact text, with "%41" not turning into 'A'.
  const MapServices services{"http://127.0.0.1:9/t/{z}/{x}/{y}.png?k=a&b=c+d e#f",
                             "https://s.example.test/{z}/{y}/{x}?\xE5\x9C\xB0=%41", "http://127.0.0.1:9/q?x={q}&y=1"};
  const std::string query = mapPageQuery(services);
  // Only the separators of the query itself stand unencoded.
  for (char c : query)
    EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || std::string("-_.~%&=").find(c) != std::string::npos)
        << c;

  Strings names, values;
  size_t start = 0;
  // Using `<=` means an empty query or a trailing '&' yields a pair without '=', which fails the
  // assertion below.
  while (start <= query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    const std::string pair = query.substr(start, end - start);
    const size_t eq = pair.find('=');
    ASSERT_NE(eq, std::string::npos) << pair;
    names.push_back(pair.substr(0, eq));
    values.push_back(percentDecodedUtf8(pair.substr(eq + 1)));
    start = end + 1;
  }
  EXPECT_EQ(names, (Strings{"street", "satellite", "geocoder"}));
  EXPECT_EQ(values, (Strings{services.streetTiles, services.satelliteTiles, services.geocoder}));
}

}  // namespace
}  // namespace tarsel
