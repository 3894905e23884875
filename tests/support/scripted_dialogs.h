#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/dialogs.h"
#include "map/map_events_ui.h"

namespace tarsel::test {

// Records what core showed and answers Yes/No questions from a script.
// A question with no scripted answer fails the running test and answers No.
class ScriptedDialogs : public Dialogs {
 public:
  struct Shown {
    std::string text;
    MessageIcon icon;
  };

  void answer(bool yes) { answers_.push_back(yes); }

  void showMessage(std::string_view text, MessageIcon icon) override;
  bool askYesNo(std::string_view question) override;
  void showHint(std::string_view text, int milliseconds) override;
  void reportFatal(std::string_view text) override;

  std::vector<Shown> messages;
  std::vector<std::string> questions;
  std::vector<std::pair<std::string, int>> hints;  // text, milliseconds
  std::vector<std::string> fatals;
  // Runs while a fatal box is "up", as its nested event loop would.
  std::function<void()> onFatal;

 private:
  std::deque<bool> answers_;
};

// The window of the map's events: its dialogs answer from scripts (an
// unscripted dialog is cancelled), and what it was asked to show is recorded.
// Header-only, so fuzz targets (without GoogleTest) use it too.
class ScriptedMapEventsUi : public MapEventsUi {
 public:
  struct Menu {
    std::string kind;    // "wp" or "PlaceMark"
    std::string target;  // the point index or the placemark name
    double x = 0, y = 0;
  };

  std::optional<std::string> askPlaceMarkName(std::string_view name) override {
    shownNames.emplace_back(name);
    return next(names);
  }
  std::optional<std::string> askPlaceSearch() override {
    ++searches;
    return next(searchTexts);
  }
  std::optional<MapOffsetTexts> askMapOffset(const MapOffsetTexts& shown) override {
    shownOffsets.push_back(shown);
    return next(offsets);
  }
  void showWaypointMenu(size_t index, double x, double y) override {
    menus.push_back({"wp", std::to_string(index), x, y});
    if (onMenu) onMenu(menus.back());
  }
  void showPlaceMarkMenu(std::string_view name, double x, double y) override {
    menus.push_back({"PlaceMark", std::string(name), x, y});
    if (onMenu) onMenu(menus.back());
  }
  void openPathEditor() override { ++pathEditorOpenings; }
  bool editWaypoint(size_t index) override {
    editedWaypoints.push_back(index);
    return onEditWaypoint ? onEditWaypoint(index) : false;
  }
  void showStatus(std::string_view text) override { statuses.emplace_back(text); }
  void navPosChanged() override { ++navPosChanges; }
  void clickModeChanged(int mode) override { clickModes.push_back(mode); }

  // Answers, in order; an empty optional is Cancel.
  std::deque<std::optional<std::string>> names;
  std::deque<std::optional<std::string>> searchTexts;
  std::deque<std::optional<MapOffsetTexts>> offsets;
  // Runs once, while the next dialog is "up", as its nested event loop would.
  std::function<void()> whileAsking;
  // Runs while a menu is "up": the item the operator picks.
  std::function<void(const Menu&)> onMenu;
  // "Edit Waypoint" while it is "up": what the operator changes; true for OK.
  std::function<bool(size_t index)> onEditWaypoint;

  std::vector<std::string> shownNames;
  std::vector<MapOffsetTexts> shownOffsets;
  int searches = 0;
  std::vector<Menu> menus;
  std::vector<std::string> statuses;
  int navPosChanges = 0;
  int pathEditorOpenings = 0;
  std::vector<size_t> editedWaypoints;
  std::vector<int> clickModes;

 private:
  template <typename T>
  std::optional<T> next(std::deque<std::optional<T>>& script) {
    if (whileAsking) std::exchange(whileAsking, nullptr)();
    if (script.empty()) return std::nullopt;
    std::optional<T> answer = std::move(script.front());
    script.pop_front();
    return answer;
  }
};

}  // namespace tarsel::test
