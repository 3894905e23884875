#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarsel {

inline constexpr std::string_view kMapOffsetDialogTitle = "地图偏移修正";

// The map offset of the Chinese edition's correction dialog, as texts: the
// values the page sent when it opens, the numbers typed when it closes.
struct MapOffsetTexts {
  std::string latitude;
  std::string longitude;
};

// What the map's events ask of the window: its dialogs, menus, status bar and
// NAV POS bar. Every dialog is modal and returns once the operator closed it;
// none means Cancel. The window does what a menu item says by calling back into
// MapEvents. A window that lacks a part leaves its default.
class MapEventsUi {
 public:
  virtual ~MapEventsUi() = default;

  // The placemark dialog, showing name; the name typed on OK. A name holding
  // a grave accent is refused by the caller (isPlaceMarkLabel), and the dialog
  // is shown again with it.
  virtual std::optional<std::string> askPlaceMarkName(std::string_view name) { return std::nullopt; }
  // "Fly to e.g.,Hotels near JFK(&G)": the text typed.
  virtual std::optional<std::string> askPlaceSearch() { return std::nullopt; }
  // "地图偏移修正" showing the two values; the two texts typed on OK.
  virtual std::optional<MapOffsetTexts> askMapOffset(const MapOffsetTexts& shown) { return std::nullopt; }

  // The waypoint menu "wp" for point index, and the placemark menu "PlaceMark"
  // for the placemark the page names so, at (x, y) in page pixels.
  virtual void showWaypointMenu(size_t index, double x, double y) {}
  virtual void showPlaceMarkMenu(std::string_view name, double x, double y) {}

  // The path editor (" Add/edit Waypoints"), as "Edit Current Path(&E)" opens it.
  virtual void openPathEditor() {}
  // "Edit Waypoint" on point index (inside the path); true when the operator
  // accepted it and the point may have changed.
  virtual bool editWaypoint(size_t index) { return false; }

  // The status bar's message pane.
  virtual void showStatus(std::string_view text) {}
  // The placemarks or addresses changed: the NAV POS bar shows them again.
  virtual void navPosChanged() {}
  // The map's click mode changed without the toolbar (a placemark was added):
  // the toolbar's group shows it.
  virtual void clickModeChanged(int mode) {}
};

}  // namespace tarsel
