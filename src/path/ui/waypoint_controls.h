#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <set>

#include "path/skyway_point.h"
#include "path/waypoint_fields.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace tarsel {

// The boxes and lists both waypoint editors show for one point, and what the
// operator does in them. A change the operator makes is checked at once: an
// accepted one is handed on as one field's value (entered), a refused one
// turns its box red and the refusal line says what the box accepts; nothing
// else is read back from the controls, so a field the operator did not touch
// keeps its exact value. Filling the controls from a point enters nothing.
class WaypointControls : public QObject {
  Q_OBJECT
 public:
  // Which dialog they serve: the old firmware's circle list says "Circle" in
  // the table editor and "cycling" in "Edit Waypoint".
  enum class Dialog { TableEditor, EditWaypoint };

  WaypointControls(bool newFirmware, Dialog dialog, QWidget* parent);

  // Each with its object name: "longitude", "latitude", "altitude" (an editable
  // list whose one entry puts 9999 in its box), "snapshot", "speed" (new
  // firmware) or "circle" (old firmware), "userSpeed", "circleTime",
  // "refusalLine".
  QLineEdit* longitude() const { return longitude_; }
  QLineEdit* latitude() const { return latitude_; }
  QComboBox* altitude() const { return altitude_; }
  QComboBox* snapshot() const { return snapshot_; }
  QComboBox* speed() const { return speed_; }
  QLineEdit* userSpeed() const { return userSpeed_; }
  QLabel* userSpeedUnit() const { return userSpeedUnit_; }
  QLineEdit* circleTime() const { return circleTime_; }
  QLabel* refusalLine() const { return refusal_; }
  bool newFirmware() const { return newFirmware_; }

  // Shows the point; clears every refusal.
  void showPoint(const SkywayPoint& point);
  // No point to edit: the controls are disabled (and keep what they showed).
  void setEditable(bool editable);
  // A box shows text the operator typed and that was refused.
  bool refusing() const { return !refused_.empty(); }

  // The speed code the controls stand for now: the point's as shown, or the
  // one the operator last gave (a preset, the user-define box, the circle list).
  uint8_t speedCode() const;
  // Shows the code in the speed list (and the user-define box) without entering it.
  void showSpeedCode(uint8_t code);
  // The snapshot mode the list shows now.
  int32_t snapshotMode() const;

 signals:
  void entered(tarsel::FieldValue value);

 private:
  void boxEdited(QLineEdit* edit, WaypointBox box);
  void enter(const FieldValue& value);
  void refuse(QLineEdit* edit, WaypointBox box, bool refused);
  void speedChosen(int index);
  void showUserSpeedBox(bool shown);
  void clearRefusals();

  bool newFirmware_;
  QLineEdit* longitude_ = nullptr;
  QLineEdit* latitude_ = nullptr;
  QComboBox* altitude_ = nullptr;
  QComboBox* snapshot_ = nullptr;
  QComboBox* speed_ = nullptr;
  QLineEdit* userSpeed_ = nullptr;
  QLabel* userSpeedUnit_ = nullptr;
  QLineEdit* circleTime_ = nullptr;
  QLabel* refusal_ = nullptr;
  // Refused boxes, the one refused last first in the line.
  std::set<WaypointBox> refused_;
  WaypointBox lastRefused_ = WaypointBox::Longitude;
  uint8_t speedCode_ = 0;
};

}  // namespace tarsel
