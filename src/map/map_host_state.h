#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/profile.h"
#include "base/text_catalogue.h"
#include "map/map_page.h"
#include "map/page_message.h"
#include "path/skyway_path.h"

namespace tarsel {

class MapEvents;

// The page files, relative to the program folder.
inline constexpr std::string_view kOnlineEarthPage = "html/earth.htm";
inline constexpr std::string_view kOnlineMapsPage = "html/maps.htm";
inline constexpr std::string_view kOfflineEarthPage = "OffLine/earth.htm";
inline constexpr std::string_view kOfflineMapsPage = "OffLine/maps.htm";

// The last views, each stored as the page's whole view message.
inline constexpr std::string_view kMapStateSection = "Options";
inline constexpr std::string_view kLastEarthViewKey = "LastMap";
inline constexpr std::string_view kLastMapsViewKey = "LastMapZoom";
inline constexpr std::string_view kDefaultMapsView = "2002;40.0,116.0,8,0,0,0,0,";

// Where the online pages get their imagery and place search. A tile address is
// http(s) with "{z}", "{x}" and "{y}"; a geocoder address is http(s) with "{q}"
// and answers JSON holding lat and lon. Any other value gives the default: public
// services whose terms allow a station's occasional use with their attribution,
// which the pages show.
inline constexpr std::string_view kStreetTilesKey = "MapStreetTiles";
inline constexpr std::string_view kSatelliteTilesKey = "MapSatelliteTiles";
inline constexpr std::string_view kGeocoderKey = "MapGeocoder";
inline constexpr std::string_view kDefaultStreetTiles = "https://tile.openstreetmap.org/{z}/{x}/{y}.png";
inline constexpr std::string_view kDefaultSatelliteTiles =
    "https://tiles.maps.eox.at/wmts/1.0.0/s2cloudless_3857/default/g/{z}/{y}/{x}.jpg";
inline constexpr std::string_view kDefaultGeocoder =
    "https://nominatim.openstreetmap.org/search?format=json&limit=1&q={q}";

// The names under which the page's query carries them.
inline constexpr std::string_view kStreetTilesQueryName = "street";
inline constexpr std::string_view kSatelliteTilesQueryName = "satellite";
inline constexpr std::string_view kGeocoderQueryName = "geocoder";

inline constexpr std::string_view kOfflineCaption =
    TARSEL_TEXT_NOOP("tarsel::MapHostState", "Verra GCS for Multi-Rotor[OffLine] ");
// The online page may report a failure while tiles are still arriving; the
// switch waits this long and then happens at most once.
inline constexpr std::chrono::milliseconds kOfflineSwitchDelay{1000};

struct MapServices {
  std::string streetTiles;
  std::string satelliteTiles;
  std::string geocoder;
};
bool isTileAddress(std::string_view address);
bool isGeocoderAddress(std::string_view address);
MapServices readMapServices(const Profile& profile);
// "street=…&satellite=…&geocoder=…", each value percent-encoded.
std::string mapPageQuery(const MapServices& services);

// The texts the map page shows of its own, by the name under which its query
// carries them. The page has these built in; the station hands it those the
// edition says otherwise, so a page opened without them (a browser on the
// network, the English edition) keeps its own words.
struct MapPageText {
  std::string_view name;
  std::string_view text;
};
inline constexpr MapPageText kMapPageTexts[] = {
    //: The map page's language tag (BCP 47, as in <html lang>), so that the browser picks the glyphs of the edition's
    //: script.
    {"lang", TARSEL_TEXT_NOOP("tarsel::MapHostState", "en")},
    {"zoomInTitle", TARSEL_TEXT_NOOP("tarsel::MapHostState", "Zoom in")},
    {"zoomOutTitle", TARSEL_TEXT_NOOP("tarsel::MapHostState", "Zoom out")},
    //: The label of a waypoint whose altitude the AP chooses.
    {"defaultAltitude", TARSEL_TEXT_NOOP("tarsel::MapHostState", "Default")},
    {"streetCredit", TARSEL_TEXT_NOOP("tarsel::MapHostState", "© OpenStreetMap contributors")},
    {"satelliteCredit",
     TARSEL_TEXT_NOOP(
         "tarsel::MapHostState",
         "Sentinel-2 cloudless by EOX IT Services GmbH (contains modified Copernicus Sentinel data 2016)")},
};
// "&name=…" for each page text the edition translates, percent-encoded; empty
// when it translates none.
std::string mapPageTextsQuery();

// The seven "setLookAt" arguments for a stored view message: a "2001;" view as
// stored; a "2002;" view with a latitude of "NaN" read as "40.0" and a longitude
// of "NaN" as "116.0". Nothing for any other text or fewer than seven values.
std::optional<std::vector<std::string>> lookAtArguments(std::string_view storedView);

// What the map host asks of the window around the browser. Any may be left empty.
struct MapHostHooks {
  // Run fn once, ms from now, on the thread that delivers page messages.
  std::function<void(std::chrono::milliseconds ms, std::function<void()> fn)> startTimer;
  // Load pagePath() with pageQuery(), online or offline as offline() says.
  std::function<void()> loadPage;
  std::function<void()> stopBrowser;
  std::function<void(std::string_view caption)> setCaption;
};

// The map host without its browser: which page to show, whether it is ready, and
// what the page's messages do. It stands in front of the page the window gives
// it, and is the map page the rest of the station calls: until the page reports
// ready every call is dropped and reports failure.
class MapHostState : public MapPage {
 public:
  // path is the current path, redrawn whenever a page becomes ready.
  MapHostState(Profile& profile, const SkywayPath& path, MapHostHooks hooks = {});
  MapHostState(const MapHostState&) = delete;
  MapHostState& operator=(const MapHostState&) = delete;

  // The browser's page; none until the window has one (or after it went).
  void setPage(MapPage& page) { page_ = &page; }
  void clearPage() { page_ = nullptr; }
  MapHostHooks& hooks() { return hooks_; }
  // Where the page's events go (path edits, placemarks, measures, menus); none
  // leaves them unhandled.
  void setEvents(MapEvents* events) { events_ = events; }

  bool call(std::string_view function, const std::vector<std::string>& args) override;

  bool ready() const { return ready_; }
  bool offline() const { return offline_; }
  // Earth mode is on at every start and never stored.
  bool earthMode() const { return earthMode_; }
  // "Goole Earth(&E)" / "Goole Maps(&M)": the mode's page is loaded again.
  void setEarthMode(bool on);

  std::string pagePath() const;
  // The services, then the page's texts in the edition's words.
  std::string pageQuery() const { return mapPageQuery(readMapServices(profile_)) + mapPageTextsQuery(); }

  // Loads the current page through the hook (at start and after a change).
  void loadPage();
  // The browser began loading a page of its own accord: nothing may be called in
  // it until it reports ready.
  void pageLoadStarted() { ready_ = false; }

  // The text after "app:" of an address the page navigated to. Messages are
  // handled one at a time in arrival order: one arriving while an earlier one is
  // still being handled (a dialog it opened runs its own event loop) waits for
  // that one to finish.
  void onPageMessage(std::string_view text);

  // Sends the stored last view of the current mode to the page.
  void restoreLastView();

 private:
  void handle(const PageMessage& message);
  void pageReady();
  void onlineMapFailed();
  void switchOffline();

  Profile& profile_;
  const SkywayPath& path_;
  MapHostHooks hooks_;
  MapPage* page_ = nullptr;
  MapEvents* events_ = nullptr;
  bool ready_ = false;
  bool earthMode_ = true;
  bool offline_ = false;
  bool offlineSwitchPending_ = false;
  std::deque<std::string> messages_;
  bool handlingMessages_ = false;
  // Timers hold a weak copy, so one that fires after the host is gone does nothing.
  std::shared_ptr<MapHostState*> self_ = std::make_shared<MapHostState*>(this);
};

}  // namespace tarsel
