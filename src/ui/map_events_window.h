#pragma once

#include <QObject>
#include <QPointer>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "map/map_events_ui.h"

class QAction;
class QActionGroup;
#include <QMenu>
class QTreeWidget;
class QTreeWidgetItem;

namespace tarsel {

class CMainFrame;
class Station;

// The window's side of the map's events: the click-mode tools, the "wp",
// "PlaceMark" and "Pos" menus, the placemark, place search and map offset
// dialogs, the status bar's measures and the NAV POS bar. Core decides; this
// only shows and asks, and calls back into the station's MapEvents.
class MapEventsWindow : public QObject, public MapEventsUi {
  Q_OBJECT
 public:
  MapEventsWindow(Station& station, CMainFrame& frame);
  ~MapEventsWindow() override;

  // The page exists: each page it loads gets the click mode the toolbar shows.
  void mapStarted();

  std::optional<std::string> askPlaceMarkName(std::string_view name) override;
  std::optional<std::string> askPlaceSearch() override;
  std::optional<MapOffsetTexts> askMapOffset(const MapOffsetTexts& shown) override;
  void showWaypointMenu(size_t index, double x, double y) override;
  void showPlaceMarkMenu(std::string_view name, double x, double y) override;
  void openPathEditor() override;
  bool editWaypoint(size_t index) override;
  void showStatus(std::string_view text) override;
  void navPosChanged() override;
  void clickModeChanged(int mode) override;

  QTreeWidget* navPosTree() const { return tree_; }
  QActionGroup* clickModeGroup() const { return modes_; }
  // The menu open now ("wp", "PlaceMark" or "Pos"), if any.
  QMenu* openMenu() const { return menu_; }

 private:
  void buildClickModeTools();
  void buildNavPosBar();
  void navPosMenu(const QPoint& at);
  // A menu at (x, y) in page pixels: the page is drawn at the view's zoom.
  void popUpAtPage(QMenu* menu, double x, double y);
  QMenu* newMenu(const QString& title);

  Station& station_;
  CMainFrame& frame_;
  QActionGroup* modes_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  QPointer<QMenu> menu_;
  bool mapSeen_ = false;
};

}  // namespace tarsel
