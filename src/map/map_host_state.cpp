/*
 * Sits between the station and the browser's map page. It picks the page file and builds its query
 * from tile and geocoder addresses read from the profile, checked and percent-encoded, followed by
 * the translated page texts. Calls go to the page only once the page has reported ready. The
 * page's messages are queued and handled one at a time. Ready, view and online-failure codes are
 * handled here and every other message goes to the attached MapEvents. On ready it restores the
 * stored view, tells the events, redraws the path and recolours confirmed points, and an online
 * failure switches to the offline pages once, after a timer delay when a timer hook exists.
 */
#include "map/map_host_state.h"

#include <string>
#include <utility>

#include "map/map_events.h"
#include "map/skyway_drawing.h"

namespace tarsel {
namespace {

constexpr std::string_view kSetLookAtFunction = "setLookAt";
constexpr std::string_view kSetPointColourFunction = "setSkyWayPTcolor";
// The colour code of a point whose copy on the AP was found equal.
constexpr std::string_view kConfirmedColour = "1";
constexpr size_t kViewValues = 7;

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// http:// or https://, a host, and no blank or control character anywhere.
bool isWebAddress(std::string_view address) {
  size_t hostStart = 0;
  if (startsWithNoCase(address, "https://")) {
    hostStart = 8;
  } else if (startsWithNoCase(address, "http://")) {
    hostStart = 7;
  } else {
    return false;
  }
  if (hostStart >= address.size() || address[hostStart] == '/') return false;
  // Bytes at 0x20 and below and DEL are refused; bytes from 0x80 up pass, so UTF-8 in the address
  // is kept.
  for (char c : address)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
  return true;
}

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// The profile value is used only when valid accepts it; a geocoder address without "{q}", for
// example, gives the default.
std::string chosen(const Profile& profile, std::string_view key, std::string_view fallback,
                   bool (*valid)(std::string_view)) {
  std::string value = profile.getString(kMapStateSection, key);
  return valid(value) ? value : std::string(fallback);
}

// Everything but the unreserved characters, so the page reads back exactly the value.
std::string percentEncoded(std::string_view text) {
  // Each other byte becomes '%' and its two hex nibbles: a space (0x20) gives "%20", '{' (0x7B)
  // gives "%7B".
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '_' || c == '.' || c == '~';
    if (unreserved) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

}  // namespace

bool isTileAddress(std::string_view address) {
  return isWebAddress(address) && contains(address, "{z}") && contains(address, "{x}") && contains(address, "{y}");
}

bool isGeocoderAddress(std::string_view address) {
  return isWebAddress(address) && contains(address, "{q}");
}

MapServices readMapServices(const Profile& profile) {
  return {chosen(profile, kStreetTilesKey, kDefaultStreetTiles, isTileAddress),
          chosen(profile, kSatelliteTilesKey, kDefaultSatelliteTiles, isTileAddress),
          chosen(profile, kGeocoderKey, kDefaultGeocoder, isGeocoderAddress)};
}

// No leading or trailing '&', so the '&'-prefixed pairs of mapPageTextsQuery can follow it
// directly, as pageQuery does.
std::string mapPageQuery(const MapServices& services) {
  std::string query;
  query += kStreetTilesQueryName;
  query += '=' + percentEncoded(services.streetTiles) + '&';
  query += kSatelliteTilesQueryName;
  query += '=' + percentEncoded(services.satelliteTiles) + '&';
  query += kGeocoderQueryName;
  query += '=' + percentEncoded(services.geocoder);
  return query;
}

std::string mapPageTextsQuery() {
  std::string query;
  for (const MapPageText& t : kMapPageTexts) {
    const std::string source(t.text);
    // A text the catalogue returns unchanged or empty is left out, so the page keeps its built-in
    // word for it.
    const std::string shown = lookUpText("tarsel::MapHostState", source.c_str());
    if (shown == source || shown.empty()) continue;
    query += '&';
    query += t.name;
    query += '=' + percentEncoded(shown);
  }
  return query;
}

std::optional<std::vector<std::string>> lookAtArguments(std::string_view storedView) {
  std::optional<PageMessage> view = parsePageMessage(storedView);
  if (!view || view->values.size() < kViewValues) return std::nullopt;
  // Only the first seven values are passed on; any further values are dropped.
  std::vector<std::string> args(view->values.begin(), view->values.begin() + kViewValues);
  if (view->code == kEarthViewCode) return args;
  if (view->code == kMapsViewCode) {
    // For example, "2002;NaN,NaN,8,0,0,0,0," gives 40.0, 116.0, 8, 0, 0, 0, 0.
    if (args[0] == "NaN") args[0] = "40.0";
    if (args[1] == "NaN") args[1] = "116.0";
    return args;
  }
  return std::nullopt;
}

MapHostState::MapHostState(Profile& profile, const SkywayPath& path, MapHostHooks hooks)
    : profile_(profile), path_(path), hooks_(std::move(hooks)) {}

bool MapHostState::call(std::string_view function, const std::vector<std::string>& args) {
  // Every full redraw starts by clearing the page's path: the path as last
  // drawn is the one an undo step must bring back, whether or not a page is
  // there to draw it yet.
  if (function == kDelSkywayFunction && events_ != nullptr) events_->pathDrawn();
  // Calls made between loadPage (or pageLoadStarted) and the ready message are dropped rather than
  // queued; pageReady draws the path again afterwards.
  if (!ready_ || page_ == nullptr) return false;
  return page_->call(function, args);
}

void MapHostState::setEarthMode(bool on) {
  // Reloading clears ready_, and the view restored when the new page is ready is the one stored
  // for the new mode.
  earthMode_ = on;
  loadPage();
}

std::string MapHostState::pagePath() const {
  if (offline_) return std::string(earthMode_ ? kOfflineEarthPage : kOfflineMapsPage);
  return std::string(earthMode_ ? kOnlineEarthPage : kOnlineMapsPage);
}

void MapHostState::loadPage() {
  // Cleared before the hook runs, so calls made while the new page loads are dropped.
  ready_ = false;
  if (hooks_.loadPage) hooks_.loadPage();
}

void MapHostState::onPageMessage(std::string_view text) {
  // A message arriving while another is being handled, from a dialog's own event loop for example,
  // only queues and returns; the outer loop below takes it.
  messages_.emplace_back(text);
  if (handlingMessages_) return;
  // The guard resets the flag on leaving, even through an exception, so later messages are not
  // left waiting in the queue.
  struct Handling {
    bool& flag;
    explicit Handling(bool& f) : flag(f) { flag = true; }
    ~Handling() { flag = false; }
  } handling(handlingMessages_);
  while (!messages_.empty()) {
    std::string next = std::move(messages_.front());
    // Moved out and popped before handling, so entries appended by a nested arrival do not disturb
    // it; a text that fails to parse is dropped.
    messages_.pop_front();
    if (std::optional<PageMessage> message = parsePageMessage(next)) handle(*message);
  }
}

void MapHostState::handle(const PageMessage& message) {
  if (message.code == kPageReadyCode) {
    pageReady();
  } else if (message.code == kEarthViewCode) {
    // The whole message is stored, code included, so that restoreLastView can parse it back.
    profile_.writeString(kMapStateSection, kLastEarthViewKey, message.text);
  } else if (message.code == kMapsViewCode) {
    profile_.writeString(kMapStateSection, kLastMapsViewKey, message.text);
  } else if (message.code == kOnlineMapFailedCode) {
    onlineMapFailed();
  } else if (events_ != nullptr) {
    // The page's events: clicks, mouse position, menus, found addresses. Codes
    // nobody knows are ignored there.
    events_->handle(message);
  }
}

void MapHostState::pageReady() {
  ready_ = true;
  // Runs after ready_ is set so these calls reach the page: the view first, then the events' own
  // setup, then the path and its colours.
  restoreLastView();
  if (events_ != nullptr) events_->pageReady();
  redrawSkyway(*this, path_);
  for (size_t i = 0; i < path_.size(); ++i)
    if (path_[i].checked == 1) call(kSetPointColourFunction, {std::to_string(i), std::string(kConfirmedColour)});
}

void MapHostState::restoreLastView() {
  // Only Maps mode falls back to kDefaultMapsView; in either mode a text that lookAtArguments
  // rejects leaves the page's own view.
  const std::string stored = earthMode_ ? profile_.getString(kMapStateSection, kLastEarthViewKey)
                                        : profile_.getString(kMapStateSection, kLastMapsViewKey, kDefaultMapsView);
  if (std::optional<std::vector<std::string>> args = lookAtArguments(stored)) call(kSetLookAtFunction, *args);
}

void MapHostState::onlineMapFailed() {
  // Further failures while a switch is pending, or after it happened, are ignored, so the delay is
  // never restarted.
  if (offline_ || offlineSwitchPending_) return;
  if (!hooks_.startTimer) {
    switchOffline();
    return;
  }
  offlineSwitchPending_ = true;
  // The timer captures only a weak pointer; once the host is destroyed, lock() fails and the
  // callback does nothing.
  std::weak_ptr<MapHostState*> self = self_;
  hooks_.startTimer(kOfflineSwitchDelay, [self] {
    if (std::shared_ptr<MapHostState*> host = self.lock()) (*host)->switchOffline();
  });
}

void MapHostState::switchOffline() {
  // Cleared first, so the pending flag ends whether the switch comes from the timer or from a
  // direct call.
  offlineSwitchPending_ = false;
  if (offline_) return;
  if (hooks_.setCaption) hooks_.setCaption(lookUpText("tarsel::MapHostState", std::string(kOfflineCaption).c_str()));
  // Set before loadPage so that pagePath then names the offline page; loadPage also clears ready_.
  offline_ = true;
  if (hooks_.stopBrowser) hooks_.stopBrowser();
  loadPage();
}

}  // namespace tarsel
