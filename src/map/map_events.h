#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/dialogs.h"
#include "base/profile.h"
#include "base/text_catalogue.h"
#include "map/address_list.h"
#include "map/aircraft_marker.h"
#include "map/map_events_ui.h"
#include "map/map_page.h"
#include "map/page_message.h"
#include "map/path_undo.h"
#include "map/placemarks.h"
#include "path/ap_firmware.h"
#include "path/skyway_path.h"

namespace tarsel {

class MapHostState;

// The page's event messages.
inline constexpr std::string_view kAppendPointsCode = "1001;";
inline constexpr std::string_view kOpenPathEditorCode = "1002;";
inline constexpr std::string_view kMovePointCode = "1003;";
inline constexpr std::string_view kPathChangedCode = "1005;";
inline constexpr std::string_view kInsertPointsCode = "1010;";
inline constexpr std::string_view kEarthPlaceMarkCode = "3001;";
inline constexpr std::string_view kMapsPlaceMarkCode = "3002;";
inline constexpr std::string_view kMouseCode = "5001;";
inline constexpr std::string_view kMeasuringCode = "5002;";
inline constexpr std::string_view kMeasuredCode = "5003;";
inline constexpr std::string_view kDrawingCode = "5005;";
inline constexpr std::string_view kClickedPointCode = "5006;";
inline constexpr std::string_view kWaypointMenuCode = "6001;";
inline constexpr std::string_view kPlaceMarkMenuCode = "6002;";
inline constexpr std::string_view kMapOffsetCode = "6003;";
inline constexpr std::string_view kAddressFoundCode = "8001;";

inline constexpr std::string_view kSetFunCodeFunction = "setfuncode";
inline constexpr std::string_view kDelSkywayPointFunction = "delskywaypt";
inline constexpr std::string_view kUpdateWaypointFunction = "updatewaypoint";
inline constexpr std::string_view kSetMapOffsetFunction = "setpmapoffset";
inline constexpr std::string_view kGotoAddressFunction = "gotoaddress";
inline constexpr std::string_view kGotoPointFunction = "gotopoint";

// The firmware above which a new point asks for the AP's own altitude; at or
// below it (or before the AP reported any version) a new point flies at 100 m.
inline constexpr int kDefaultAltitudeFirmware = kLastOldFirmware;
inline constexpr int32_t kOldFirmwareNewPointAltitude = 100;

// The map's click modes ("setfuncode").
enum ClickMode : int {
  kDragMode = 0,
  kDrawPathMode = 1,
  kMeasureMode = 2,
  kFlagMode = 3,
  kTargetPointMode = 6,
  kChangePathMode = 7,
};

// The tools that set a click mode: toolbar positions 3 to 7 (one exclusive
// group, tooltips with their leading blanks), then two with no place on the
// toolbar (position 0). The texts are shown through shownText().
struct ClickModeTool {
  int toolbarPosition;
  int mode;
  std::string_view text;
};
inline constexpr ClickModeTool kClickModeTools[] = {
    {3, kDragMode, TARSEL_TEXT_NOOP("tarsel::MapEvents", " Default Pointer")},
    {4, kMeasureMode, TARSEL_TEXT_NOOP("tarsel::MapEvents", "  Measure distance")},
    {5, kDrawPathMode, TARSEL_TEXT_NOOP("tarsel::MapEvents", " Create New Path")},
    {6, kChangePathMode, TARSEL_TEXT_NOOP("tarsel::MapEvents", " Change existing path")},
    {7, kFlagMode, TARSEL_TEXT_NOOP("tarsel::MapEvents", " Flag a Point")},
    {0, kTargetPointMode, TARSEL_TEXT_NOOP("tarsel::MapEvents", "Realtime Waypoint")},
    {0, kTargetPointMode, TARSEL_TEXT_NOOP("tarsel::MapEvents", "Camera Target Lock")},
};

inline constexpr std::string_view kPlaceMarkNameRefusedText = TARSEL_TEXT_NOOP(
    "tarsel::MapEvents", "A placemark name cannot hold the character ` (it separates the stored placemarks).");

// The NAV POS bar: its nodes, texts and item values. navPosTree() gives its
// items in the edition's words; the window shows the nodes through shownText().
inline constexpr std::string_view kNavPosRootText = TARSEL_TEXT_NOOP("tarsel::MapEvents", "NAV POS Bar");
inline constexpr std::string_view kPlaneViewText = TARSEL_TEXT_NOOP("tarsel::MapEvents", "Plane View ");
inline constexpr std::string_view kPathViewText = TARSEL_TEXT_NOOP("tarsel::MapEvents", "Path View");
inline constexpr std::string_view kDefaultViewText = TARSEL_TEXT_NOOP("tarsel::MapEvents", "Default view");
inline constexpr std::string_view kFlagViewText = TARSEL_TEXT_NOOP("tarsel::MapEvents", "Flag view");
inline constexpr std::string_view kHistoryLocationText = TARSEL_TEXT_NOOP("tarsel::MapEvents", "History Location");
inline constexpr int kPlaneViewItem = 1;
inline constexpr int kPathViewItem = 2;
inline constexpr int kDefaultViewItem = 3;
inline constexpr int kFirstPlaceMarkItem = 1000;
inline constexpr int kFirstAddressItem = 5000;

struct NavPosItem {
  std::string text;
  int value = 0;
  bool operator==(const NavPosItem&) const = default;
};
struct NavPosTree {
  std::vector<NavPosItem> fixed;       // under "NAV POS Bar"
  std::vector<NavPosItem> placeMarks;  // under "Flag view"
  std::vector<NavPosItem> addresses;   // under "History Location"
};

// The text of the status bar for the mouse at (lat, lon, height).
std::string mouseText(double latitude, double longitude, double height);

// One of the texts above (a tool, a NAV POS node) in the edition's words; the
// constants themselves stay the English keys.
std::string shownText(std::string_view text);

// What the station gives the map's events besides the page and the window.
// Any may be left empty.
struct MapEventLinks {
  // The AP's firmware version; none before the first status record.
  std::function<std::optional<int>()> apVersion;
  // The clicked point's height goes back to the page with each "$DIN".
  std::function<void(double height)> setClickedPointHeight;
  // The target point of "FlyToPP" and "PTZLock": degrees x 10^7, page's order.
  std::function<void(int32_t first, int32_t second)> setTargetPoint;
};

// What the map page's events do to the station: path edits and their undo,
// placemarks, searched addresses, measures, the clicked point, the menus, and
// the NAV POS bar's commands. The map host hands it every message it does not
// handle itself; the window calls it for the toolbar, the menus and the keys.
class MapEvents {
 public:
  // mapOffsetDialog: the edition that corrects the map offset ("6003;").
  MapEvents(Profile& profile, SkywayPath& path, MapHostState& host, Dialogs& dialogs, bool mapOffsetDialog = false);
  MapEvents(const MapEvents&) = delete;
  MapEvents& operator=(const MapEvents&) = delete;

  // Calls go to the host unless a test puts another page in its place.
  void setMapPage(MapPage& map) { map_ = &map; }
  // The window; none until it exists (dialogs then answer Cancel).
  void setUi(MapEventsUi* ui) { ui_ = ui ? ui : &noUi_; }
  MapEventLinks& links() { return links_; }

  // From the map host.
  void handle(const PageMessage& message);
  void pageReady();
  void pathDrawn() { undo_.drawn(path_); }

  // The toolbar: "setfuncode" with the mode.
  void setClickMode(int mode);
  int clickMode() const { return clickMode_; }

  // Ctrl+Z and Ctrl+Y: false when there was nothing to undo or redo.
  bool undo();
  bool redo();

  // "wp" "Delete": false for an index outside the path.
  bool deleteWaypoint(size_t index);
  // "wp" "Edit": "Edit Waypoint" on the point; once accepted the page gets the
  // point again ("updatewaypoint") and the edit can be undone. False for an
  // index outside the path or a cancelled dialog.
  bool editWaypoint(size_t index);
  // "PlaceMark" "Delete" and "Edit" for the name the page sent.
  void deletePlaceMark(std::string_view name);
  void editPlaceMark(std::string_view name);

  // The NAV POS bar.
  NavPosTree navPosTree() const;
  void readAddresses() { addresses_.read(profile_); }
  // A double click on the item with this value.
  void activateNavPosItem(int value);
  // "Pos" "Delete" on the item with this value; false when it names nothing.
  bool deleteNavPosItem(int value);
  // "Fly to e.g.,Hotels near JFK(&G)".
  void placeSearch();

  const PlaceMarks& placeMarks() const { return placeMarks_; }
  const AddressList& addresses() const { return addresses_; }
  const PathUndo& pathUndo() const { return undo_; }
  // The Chinese edition's map offset, latitude then longitude.
  double latitudeOffset() const { return latitudeOffset_; }
  double longitudeOffset() const { return longitudeOffset_; }

 private:
  int32_t newPointAltitude() const;
  void pathEdited();
  void appendPoints(const PageMessage& message);
  void movePoint(const PageMessage& message);
  void insertPoints(const PageMessage& message);
  void addPlaceMark(const PageMessage& message);
  void mouse(const PageMessage& message);
  void measuring(const PageMessage& message, bool done);
  void drawing(const PageMessage& message);
  void clickedPoint(const PageMessage& message);
  void waypointMenu(const PageMessage& message);
  void placeMarkMenu(const PageMessage& message);
  void mapOffset(const PageMessage& message);
  void addressFound(const PageMessage& message);
  std::optional<std::string> askPlaceMarkLabel(std::string shown);
  bool earthMode() const;
  void redraw();

  Profile& profile_;
  SkywayPath& path_;
  MapHostState& host_;
  Dialogs& dialogs_;
  bool mapOffsetDialog_;
  MapPage* map_;
  MapEventsUi noUi_;
  MapEventsUi* ui_ = &noUi_;
  MapEventLinks links_;
  PathUndo undo_;
  PlaceMarks placeMarks_;
  AddressList addresses_;
  int clickMode_ = kDragMode;
  double latitudeOffset_ = 0;
  double longitudeOffset_ = 0;
};

}  // namespace tarsel
