/*
 * Turns messages from the map page into edits of the skyway path, place marks, found addresses and
 * status text, and answers the host's menus and dialogs by calling functions back on the page.
 * handle() dispatches each message by its code. The page-reading helpers turn the message's string
 * values into checked numbers, positions, tags and indexes, and a handler acts only when all the
 * values it needs are valid. Path edits go through path_, and pathEdited() or redraw() then keeps
 * undo_ in step with them. Text with reals goes through fixed() and fixedFormat(), so the page and
 * the status bar never see a locale's decimal comma.
 */
#include "map/map_events.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "map/map_host_state.h"
#include "map/page_number.h"
#include "map/skyway_drawing.h"
#include "path/great_circle.h"

namespace tarsel {
namespace {

// Degrees x 10^7: the unit of the AP's target point.
constexpr double kTargetPointScale = 1e7;

// A real in fixed notation whatever the locale says, as "%.*lf" in C.
std::string fixed(double value, int decimals) {
  char text[400];
  // to_chars writes no terminating NUL, so the string ends at result.ptr rather than at a NUL.
  auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  return std::string(text, result.ptr);
}

// The edition's format with each "%.Nlf" (or "%.Nf") filled by the next value
// as fixed() writes it: printf would take the locale's decimal separator.
// Anything else is copied as it stands ("%%" as one "%").
std::string fixedFormat(std::string_view format, std::initializer_list<double> values) {
  // fixed() holds 309 digits, a sign, a point and this many decimals.
  constexpr int kMostDecimals = 60;
  // Example: "Distance %.3lf Km" with {2.5} gives "Distance 2.500 Km", and "%%" gives a single
  // "%".
  std::string out;
  // Values are used in order, one for each accepted specifier. Once they run out, any further "%"
  // is copied as text.
  const double* next = values.begin();
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    // A "%" that is the last character falls through to the checks below and is copied as it
    // stands.
    if (i + 1 < format.size() && format[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    size_t j = i + 1;
    // A missing "." leaves decimals at -1, so "%f" and "%lf" are copied as text. "%.f" is accepted
    // with 0 decimals.
    int decimals = -1;
    if (j < format.size() && format[j] == '.') {
      decimals = 0;
      // The cap at kMostDecimals + 1 keeps a long run of digits from overflowing the int while
      // still marking it too many.
      for (++j; j < format.size() && format[j] >= '0' && format[j] <= '9'; ++j)
        decimals = std::min(decimals * 10 + (format[j] - '0'), kMostDecimals + 1);
    }
    if (j < format.size() && format[j] == 'l') ++j;
    // On a refused specifier only the "%" is copied. The loop then goes on from the next
    // character, so the rest of the specifier is copied as plain text.
    if (decimals < 0 || decimals > kMostDecimals || j >= format.size() || format[j] != 'f' || next == values.end()) {
      out += format[i];
      continue;
    }
    out += fixed(*next++, decimals);
    // Moves past the "f". The loop's ++i then starts after the specifier.
    i = j;
  }
  return out;
}

// A missing index gives nullopt, so short messages are handled like malformed ones.
std::optional<double> number(const std::vector<std::string>& values, size_t i) {
  if (i >= values.size()) return std::nullopt;
  return pageValueNumber(values[i]);
}

// Numbers for the first count values; none when one is missing or no number.
std::optional<std::vector<double>> numbers(const std::vector<std::string>& values, size_t count) {
  // All or nothing: one bad value among the first count drops the whole message.
  std::vector<double> out;
  for (size_t i = 0; i < count; ++i) {
    std::optional<double> n = number(values, i);
    if (!n) return std::nullopt;
    out.push_back(*n);
  }
  return out;
}

struct Position {
  double latitude;
  double longitude;
};

// Reads latitude at latIndex and longitude just after it, refusing anything past ±90 or ±180
// degrees.
std::optional<Position> position(const std::vector<std::string>& values, size_t latIndex) {
  std::optional<double> lat = number(values, latIndex);
  std::optional<double> lon = number(values, latIndex + 1);
  if (!lat || !lon || std::fabs(*lat) > 90 || std::fabs(*lon) > 180) return std::nullopt;
  return Position{*lat, *lon};
}

// Tags that do not fit in int32_t are refused rather than truncated.
std::optional<int32_t> pageTag(const std::vector<std::string>& values, size_t i) {
  if (i >= values.size()) return std::nullopt;
  std::optional<int64_t> tag = pageValueInteger(values[i]);
  if (!tag || *tag < std::numeric_limits<int32_t>::min() || *tag > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return int32_t(*tag);
}

// Negative indexes are refused. Callers still check the upper bound against path_.size()
// themselves.
std::optional<size_t> pointIndex(const std::vector<std::string>& values, size_t i) {
  if (i >= values.size()) return std::nullopt;
  std::optional<int64_t> index = pageValueInteger(values[i]);
  if (!index || *index < 0) return std::nullopt;
  return size_t(*index);
}

// Strips only spaces and tabs. A text that is all blanks becomes empty.
std::string trimmedBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

// Longitude is written first, then latitude and height, in the order the translated format lists
// them.
std::string mouseText(double latitude, double longitude, double height) {
  return fixedFormat(translatedText("tarsel::MapEvents", "Mouse [%.5lf, %.5lf, %.5lf]"), {longitude, latitude, height});
}

std::string shownText(std::string_view text) {
  return lookUpText("tarsel::MapEvents", std::string(text).c_str());
}

// map_ starts out pointing at the host state, so page calls go through the host.
MapEvents::MapEvents(Profile& profile, SkywayPath& path, MapHostState& host, Dialogs& dialogs, bool mapOffsetDialog)
    : profile_(profile), path_(path), host_(host), dialogs_(dialogs), mapOffsetDialog_(mapOffsetDialog), map_(&host) {}

bool MapEvents::earthMode() const {
  return host_.earthMode();
}

// Codes that match no branch are ignored. The map-offset message is acted on only when the dialog
// was enabled at construction.
void MapEvents::handle(const PageMessage& message) {
  const std::string& code = message.code;
  if (code == kAppendPointsCode) {
    appendPoints(message);
  } else if (code == kOpenPathEditorCode) {
    ui_->openPathEditor();
  } else if (code == kMovePointCode) {
    movePoint(message);
  } else if (code == kPathChangedCode) {
    pathEdited();
  } else if (code == kInsertPointsCode) {
    insertPoints(message);
  } else if (code == kEarthPlaceMarkCode || code == kMapsPlaceMarkCode) {
    addPlaceMark(message);
  } else if (code == kMouseCode) {
    mouse(message);
  } else if (code == kMeasuringCode) {
    measuring(message, false);
  } else if (code == kMeasuredCode) {
    measuring(message, true);
  } else if (code == kDrawingCode) {
    drawing(message);
  } else if (code == kClickedPointCode) {
    clickedPoint(message);
  } else if (code == kWaypointMenuCode) {
    waypointMenu(message);
  } else if (code == kPlaceMarkMenuCode) {
    placeMarkMenu(message);
  } else if (code == kMapOffsetCode) {
    if (mapOffsetDialog_) mapOffset(message);
  } else if (code == kAddressFoundCode) {
    addressFound(message);
  }
}

// Place marks are loaded only once the page can take them. The navigation tree is then rebuilt to
// show them.
void MapEvents::pageReady() {
  placeMarks_.load(profile_, earthMode(), *map_);
  ui_->navPosChanged();
}

// Without an AP version link, with no version known, or with a version at or below
// kDefaultAltitudeFirmware, new points get the old firmware's altitude.
int32_t MapEvents::newPointAltitude() const {
  const std::optional<int> version = links_.apVersion ? links_.apVersion() : std::nullopt;
  return version && *version > kDefaultAltitudeFirmware ? kDefaultAltitude : kOldFirmwareNewPointAltitude;
}

void MapEvents::pathEdited() {
  undo_.edited(path_);
}

// Each item is checked on its own, so bad items are skipped while good ones are kept. pathEdited()
// runs once for the whole batch, so the batch is one undo step.
void MapEvents::appendPoints(const PageMessage& message) {
  bool changed = false;
  for (const std::vector<std::string>& item : message.items) {
    // lat, lon, alt (read and not used), tag
    const std::optional<Position> at = position(item, 0);
    const std::optional<int32_t> tag = pageTag(item, 3);
    // The altitude must still parse as a number, but the point's altitude comes from
    // newPointAltitude(). Items past kMostSkywayPoints are dropped.
    if (!at || !number(item, 2) || !tag || path_.size() >= kMostSkywayPoints) continue;
    SkywayPoint point;
    point.latitude = at->latitude;
    point.longitude = at->longitude;
    point.pageTag = *tag;
    point.altitude = newPointAltitude();
    path_.append(point);
    changed = true;
  }
  if (changed) pathEdited();
}

void MapEvents::movePoint(const PageMessage& message) {
  // lat, lon, tag, index; the page reports the edit with "1005;" after it.
  const std::optional<Position> at = position(message.values, 0);
  const std::optional<int32_t> tag = pageTag(message.values, 2);
  const std::optional<size_t> index = pointIndex(message.values, 3);
  if (!at || !tag || !index || *index >= path_.size()) return;
  // Starting from a copy of the existing point keeps its altitude and other fields. Only position
  // and tag are replaced.
  SkywayPoint point = path_[*index];
  point.latitude = at->latitude;
  point.longitude = at->longitude;
  point.pageTag = *tag;
  path_.set(*index, point);
}

// Items are inserted one after another, so each index refers to the path as the earlier items left
// it.
void MapEvents::insertPoints(const PageMessage& message) {
  bool changed = false;
  for (const std::vector<std::string>& item : message.items) {
    // lat, lon, alt (read and not used), tag, index
    const std::optional<Position> at = position(item, 0);
    const std::optional<int32_t> tag = pageTag(item, 3);
    const std::optional<size_t> index = pointIndex(item, 4);
    if (!at || !number(item, 2) || !tag || !index || path_.size() >= kMostSkywayPoints) continue;
    SkywayPoint point;
    point.latitude = at->latitude;
    point.longitude = at->longitude;
    point.pageTag = *tag;
    point.altitude = newPointAltitude();
    // Beyond the end the point goes last: points at 0, 0 filling a gap would
    // be uploaded and flown to.
    path_.insert(std::min(*index, path_.size()), point);
    changed = true;
  }
  if (changed) pathEdited();
}

// The mode is both remembered here and pushed to the page, so the two agree.
void MapEvents::setClickMode(int mode) {
  clickMode_ = mode;
  map_->call(kSetFunCodeFunction, {std::to_string(mode)});
}

// undo_.drawn() follows the redraw so that undo_ records the path as the page now shows it.
void MapEvents::redraw() {
  redrawSkyway(*map_, path_);
  undo_.drawn(path_);
}

// Returns false, with no redraw, when undo_ has nothing to restore.
bool MapEvents::undo() {
  if (!undo_.undo(path_)) return false;
  redraw();
  return true;
}

bool MapEvents::redo() {
  if (!undo_.redo(path_)) return false;
  redraw();
  return true;
}

// The page is told to drop the point only after path_ has removed it, using the same index, so
// both stay aligned.
bool MapEvents::deleteWaypoint(size_t index) {
  if (!path_.remove(index)) return false;
  map_->call(kDelSkywayPointFunction, {std::to_string(index)});
  pathEdited();
  return true;
}

// Repeats the prompt until the label is accepted or the dialog is cancelled. A refused label is
// shown again so the user can edit it.
std::optional<std::string> MapEvents::askPlaceMarkLabel(std::string shown) {
  while (std::optional<std::string> label = ui_->askPlaceMarkName(shown)) {
    if (isPlaceMarkLabel(*label)) return label;
    dialogs_.showMessage(shownText(kPlaceMarkNameRefusedText), MessageIcon::Warning);
    shown = std::move(*label);
  }
  return std::nullopt;
}

void MapEvents::addPlaceMark(const PageMessage& message) {
  // The view is kept as the page sent it, but a grave accent or tilde in it
  // would end the stored entry early.
  if (message.values.size() < kPlaceMarkViewValues) return;
  // Only the first kPlaceMarkViewValues values make up the view. Any further values are ignored.
  const std::vector<std::string> view(message.values.begin(), message.values.begin() + kPlaceMarkViewValues);
  for (const std::string& value : view)
    if (value.find_first_of("`~") != std::string::npos) return;
  const std::optional<std::string> label = askPlaceMarkLabel({});
  if (!label) return;
  placeMarks_.add(profile_, earthMode(), *map_, placeMarkEntry(view, *label));
  ui_->navPosChanged();
  // After a mark is added, the page and the UI both go back to drag mode.
  setClickMode(kDragMode);
  ui_->clickModeChanged(kDragMode);
}

void MapEvents::deletePlaceMark(std::string_view name) {
  placeMarks_.remove(profile_, earthMode(), *map_, name);
  ui_->navPosChanged();
}

void MapEvents::editPlaceMark(std::string_view name) {
  // The prompt shows the name without its first character. An empty name is passed on as it is.
  const std::optional<std::string> label = askPlaceMarkLabel(std::string(name.empty() ? name : name.substr(1)));
  if (!label) return;
  placeMarks_.rename(profile_, earthMode(), *map_, name, *label);
  ui_->navPosChanged();
}

void MapEvents::mouse(const PageMessage& message) {
  // Values are latitude, longitude and height, as mouseText() takes them.
  const std::optional<std::vector<double>> v = numbers(message.values, 3);
  if (v) ui_->showStatus(mouseText((*v)[0], (*v)[1], (*v)[2]));
}

void MapEvents::measuring(const PageMessage& message, bool done) {
  // start lat, lon, height, end lat, lon; the 6th value is not used.
  const std::optional<std::vector<double>> v = numbers(message.values, 5);
  if (!v) return;
  // The height, at index 2, appears only in the mouse text and plays no part in the distance.
  const double km = greatCircleKm((*v)[0], (*v)[1], (*v)[3], (*v)[4]);
  const std::string mouse = mouseText((*v)[0], (*v)[1], (*v)[2]);
  // While measuring is still going on, only the status bar is updated. The finished measurement
  // also opens a message box.
  if (!done) {
    ui_->showStatus(mouse + "距离 " + fixed(km, 3) + " 千米");
    return;
  }
  ui_->showStatus(mouse + fixedFormat(translatedText("tarsel::MapEvents", "Distance %.3lf Km"), {km}));
  // Longitude before latitude, as the status bar shows the mouse.
  dialogs_.showMessage(fixedFormat(
      translatedText("tarsel::MapEvents", "Start Point: %.5lf, %.5lf\nEnd   Point: %.5lf, %.5lf\nDistance:  %.3lf Km"),
      {(*v)[1], (*v)[0], (*v)[4], (*v)[3], km}));
}

// Example: with a 10 km path and the mouse 2.5 km from the last point, this shows 2.500 km and
// 12.500 km.
void MapEvents::drawing(const PageMessage& message) {
  const std::optional<std::vector<double>> v = numbers(message.values, 3);
  if (!v || path_.empty()) return;
  const SkywayPoint& last = path_[path_.size() - 1];
  const double fromLast = greatCircleKm(last.latitude, last.longitude, (*v)[0], (*v)[1]);
  ui_->showStatus(mouseText((*v)[0], (*v)[1], (*v)[2]) +
                  fixedFormat(translatedText("tarsel::MapEvents", " From Pre Point %.3lf Km ,Path Length %.3lfKm"),
                              {fromLast, pathLengthKm(path_) + fromLast}));
}

// Each link is optional and is called only if set. The height can be passed on even when no target
// point link exists.
void MapEvents::clickedPoint(const PageMessage& message) {
  const std::optional<Position> at = position(message.values, 0);
  const std::optional<double> height = number(message.values, 2);
  if (!at || !height) return;
  if (links_.setClickedPointHeight) links_.setClickedPointHeight(*height);
  // Within the ranges checked above both fit 32 bits.
  if (links_.setTargetPoint)
    links_.setTargetPoint(int32_t(std::lround(at->latitude * kTargetPointScale)),
                          int32_t(std::lround(at->longitude * kTargetPointScale)));
}

// path_.revision() shows whether the edit dialog really changed the path, so pathEdited() is
// called only then.
bool MapEvents::editWaypoint(size_t index) {
  if (index >= path_.size()) return false;
  const uint64_t before = path_.revision();
  // The index is checked again because the path may have shrunk while the dialog was open.
  if (!ui_->editWaypoint(index) || index >= path_.size()) return false;
  const SkywayPoint& p = path_[index];
  // The page is sent the point's current values even when nothing changed.
  map_->call(kUpdateWaypointFunction, {pageNumber(p.latitude), pageNumber(p.longitude), std::to_string(p.altitude),
                                       std::to_string(p.pageTag), std::to_string(index)});
  if (path_.revision() != before) pathEdited();
  return true;
}

// x and y give the position for the menu. Indexes beyond the path are ignored.
void MapEvents::waypointMenu(const PageMessage& message) {
  const std::optional<size_t> index = pointIndex(message.values, 0);
  const std::optional<double> x = number(message.values, 1);
  const std::optional<double> y = number(message.values, 2);
  if (!index || *index >= path_.size() || !x || !y) return;
  ui_->showWaypointMenu(*index, *x, *y);
}

// The first value is passed on as the mark's name without any check.
void MapEvents::placeMarkMenu(const PageMessage& message) {
  const std::optional<double> x = number(message.values, 1);
  const std::optional<double> y = number(message.values, 2);
  if (message.values.empty() || !x || !y) return;
  ui_->showPlaceMarkMenu(message.values[0], *x, *y);
}

// The page's first two values prefill the dialog. Both typed values must parse, or the stored
// offsets stay as they were.
void MapEvents::mapOffset(const PageMessage& message) {
  if (message.values.size() < 2) return;
  const std::optional<MapOffsetTexts> typed = ui_->askMapOffset({message.values[0], message.values[1]});
  if (!typed) return;
  const std::optional<double> latitude = pageValueNumber(trimmedBlanks(typed->latitude));
  const std::optional<double> longitude = pageValueNumber(trimmedBlanks(typed->longitude));
  if (!latitude || !longitude) return;
  latitudeOffset_ = *latitude;
  longitudeOffset_ = *longitude;
  map_->call(kSetMapOffsetFunction, {pageNumber(latitudeOffset_), pageNumber(longitudeOffset_)});
}

// Values are name, latitude and longitude. The position check rejects coordinates out of range
// before the address is stored.
void MapEvents::addressFound(const PageMessage& message) {
  if (message.values.size() < 3 || !position(message.values, 1)) return;
  // The tree is rebuilt only when add() reports that the address was stored.
  if (addresses_.add(profile_, {message.values[0], message.values[1], message.values[2]})) ui_->navPosChanged();
}

// Item values are an entry's index plus a base, so deleted entries leave gaps. This keeps every
// value pointing at the same stored entry.
NavPosTree MapEvents::navPosTree() const {
  NavPosTree tree;
  tree.fixed = {{shownText(kPlaneViewText), kPlaneViewItem},
                {shownText(kPathViewText), kPathViewItem},
                {shownText(kDefaultViewText), kDefaultViewItem}};
  const std::vector<std::string>& marks = placeMarks_.entries();
  for (size_t i = 0; i < marks.size(); ++i)
    if (placeMarks_.entryAt(i))
      tree.placeMarks.push_back({std::string(placeMarkLabel(marks[i])), int(kFirstPlaceMarkItem + i)});
  const std::vector<Address>& found = addresses_.entries();
  for (size_t i = 0; i < found.size(); ++i)
    if (!found[i].deleted) tree.addresses.push_back({found[i].name, int(kFirstAddressItem + i)});
  return tree;
}

// Addresses are tested before place marks, so kFirstAddressItem must lie above every place mark
// value.
void MapEvents::activateNavPosItem(int value) {
  if (value == kPlaneViewItem) {
    map_->call(kSetPlaneToMapFunction, {});
  } else if (value == kPathViewItem) {
    showSkywayStart(*map_, path_);
  } else if (value == kDefaultViewItem) {
    host_.restoreLastView();
  } else if (value >= kFirstAddressItem) {
    const size_t index = size_t(value - kFirstAddressItem);
    const std::vector<Address>& found = addresses_.entries();
    if (index >= found.size() || found[index].deleted) return;
    // Offline, the stored coordinates are used. Online, the page looks the address up again by
    // name.
    if (host_.offline())
      map_->call(kGotoPointFunction, {found[index].latitude, found[index].longitude});
    else
      map_->call(kGotoAddressFunction, {found[index].name});
  } else if (value >= kFirstPlaceMarkItem) {
    const std::string* entry = placeMarks_.entryAt(size_t(value - kFirstPlaceMarkItem));
    if (!entry) return;
    if (std::optional<std::vector<std::string>> view = lookAtArguments(std::string(kEarthViewCode) + *entry))
      map_->call("setLookAt", *view);
  }
}

// Returns false for the fixed items and for values whose entry is gone.
bool MapEvents::deleteNavPosItem(int value) {
  if (value >= kFirstAddressItem) {
    if (!addresses_.remove(profile_, size_t(value - kFirstAddressItem))) return false;
    ui_->navPosChanged();
    return true;
  }
  if (value >= kFirstPlaceMarkItem) {
    const std::string* entry = placeMarks_.entryAt(size_t(value - kFirstPlaceMarkItem));
    if (!entry) return false;
    deletePlaceMark(placeMarkName(*entry));
    return true;
  }
  return false;
}

void MapEvents::placeSearch() {
  const std::optional<std::string> typed = ui_->askPlaceSearch();
  if (!typed) return;
  // The typed text is trimmed so that stray blanks do not stop an exact match.
  const std::string text = trimmedBlanks(*typed);
  if (!host_.offline()) {
    map_->call(kGotoAddressFunction, {text});
    return;
  }
  // Offline, only exact names among the stored addresses match, and each match moves the map, the
  // last one winning.
  for (const Address& address : addresses_.entries())
    if (!address.deleted && address.name == text) map_->call(kGotoPointFunction, {address.latitude, address.longitude});
}

}  // namespace tarsel
