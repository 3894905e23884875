#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <cstddef>
#include <map>
#include <optional>

#include "path/skyway_path.h"
#include "path/waypoint_fields.h"

class QPushButton;

namespace tarsel {

class WaypointControls;

inline constexpr const char* kEditWaypointTitle = QT_TRANSLATE_NOOP("tarsel::EditWaypointDialog", "Edit Waypoint");

// "Edit Waypoint": one point of the path, from the map's waypoint menu. "OK"
// puts the fields the operator changed into the point and closes; while a box
// holds refused text it stays open with that box's line. "Cancel" changes
// nothing. The caller tells the map when it was accepted.
class EditWaypointDialog : public QDialog {
  Q_OBJECT
 public:
  // index must lie inside the path. apVersion: as the station knows it now.
  EditWaypointDialog(SkywayPath& path, size_t index, std::optional<int> apVersion, QWidget* parent = nullptr);

  WaypointControls* controls() const { return controls_; }
  void accept() override;

 private:
  SkywayPath& path_;
  size_t index_;
  WaypointControls* controls_ = nullptr;
  // The last value the operator gave each field, put in on OK.
  std::map<EditedField, FieldValue> changed_;
};

}  // namespace tarsel
