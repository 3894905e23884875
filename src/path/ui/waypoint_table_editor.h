#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "base/dialogs.h"
#include "map/map_page.h"
#include "path/current_path.h"
#include "path/waypoint_fields.h"

class QAbstractButton;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableView;

namespace tarsel {

class WaypointControls;
class WaypointTableModel;

inline constexpr const char* kWaypointTableEditorTitle =
    QT_TRANSLATE_NOOP("tarsel::WaypointTableEditor", " Add/edit Waypoints");

// What the table editor works with, besides the current path.
struct WaypointTableEditorLinks {
  // The AP version as the station knows it now (none before its first status
  // record); read once, as the editor opens.
  std::optional<int> apVersion;
  // "Upload Path to AP(&U)".
  std::function<void()> upload;
  // The path file to save to (true) or load from (false); empty for Cancel.
  std::function<QString(bool forSaving)> choosePathFile;
  // The messages and the question of "Pattern Waypoints"; the button is there
  // only with them.
  Dialogs* dialogs = nullptr;
};

// " Add/edit Waypoints": the current path in a table and the controls of its
// selected point. Every change the operator makes goes into the path at once,
// one field at a time; however the editor closes, the map then draws the path
// again. Opening it rewrites the first point by the firmware's rules and marks
// the path as not saved.
class WaypointTableEditor : public QDialog {
  Q_OBJECT
 public:
  WaypointTableEditor(CurrentPath& path, MapPage& map, WaypointTableEditorLinks links, QWidget* parent = nullptr);
  ~WaypointTableEditor() override;

  // The table shows the path again from the top, its first row selected.
  void refill();
  std::optional<size_t> selectedRow() const;
  void selectRow(size_t row);

  // The speed and snapshot mode the lists show now (what new points made here
  // take), and the speed shown without entering it into any point.
  uint8_t speedCode() const;
  void setSpeedCode(uint8_t code);
  int32_t snapshotMode() const;

  // A button of the row, placed before "Ok".
  void addButton(QAbstractButton* button);

  QTableView* table() const { return table_; }
  WaypointTableModel* model() const { return model_; }
  WaypointControls* controls() const { return controls_; }

  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build(bool newFirmware, std::optional<int> apVersion);
  void rowSelected();
  void entered(const FieldValue& value);
  void deleteSelected();
  void move(bool up);
  void load();
  void save();
  void makePattern();
  void refreshButtons();
  void fitColumns();

  CurrentPath& current_;
  SkywayPath& path_;
  MapPage& map_;
  WaypointTableEditorLinks links_;
  WaypointTableModel* model_ = nullptr;
  WaypointControls* controls_ = nullptr;
  QTableView* table_ = nullptr;
  QCheckBox* sameAltitude_ = nullptr;
  QHBoxLayout* buttons_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* moveUp_ = nullptr;
  QPushButton* moveDown_ = nullptr;
  QPushButton* upload_ = nullptr;
};

}  // namespace tarsel
