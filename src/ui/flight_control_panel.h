#pragma once

#include <QWidget>

#include <array>
#include <string>
#include <string_view>

#include "link/aircraft_state.h"
#include "ui/flight_data_format.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace tarsel {

class InstrumentWidget;
class ReadoutField;

// Where the panel's command buttons go, two to a row: each pair is a command
// and its counterpart. The texts (spaces included: they are the names the
// operators know them by) are those of the command table.
inline constexpr std::array<std::string_view, 22> kPanelCommandButtons = {"  Auto   Take Off",
                                                                          "Auto Landing",
                                                                          "Unlock Motors",
                                                                          "Disable Engine",
                                                                          "Init setup",
                                                                          "  Quit   Init setup",
                                                                          "Enable   RC ",
                                                                          "Disable   RC ",
                                                                          "Enable Skyway",
                                                                          "Disable Skyway",
                                                                          "Set Home Location",
                                                                          "Quit PTZ/PP",
                                                                          "FlyToPP",
                                                                          "PTZLock",
                                                                          "PTZLock (Preset)",
                                                                          "Video Record/Stop",
                                                                          "Enable Course Locked",
                                                                          "Disable Course Locked",
                                                                          "Zoom In",
                                                                          "Zoom Out",
                                                                          "Take Photo",
                                                                          "Get Photo Data"};
// The two buttons that carry the number typed beside them.
inline constexpr std::string_view kChangeAltitudeButton = "Change Altitude";
inline constexpr std::string_view kChangeTargetButton = "Change Target";
inline constexpr std::string_view kEnableJoystickText =
    QT_TRANSLATE_NOOP("tarsel::FlightControlPanel", "Enable Joystick ");

// The flight control panel in the dashboard bar: the two instruments, the
// attitude, altitude, waypoint, flight mode and locked radius readouts, the
// path length, and the command buttons. The panel sends nothing itself: each
// button asks for its command through commandRequested, and whoever owns the
// link asks the operator's confirmation and sends the frame.
class FlightControlPanel : public QWidget {
  Q_OBJECT
 public:
  explicit FlightControlPanel(QWidget* parent = nullptr);

  void updateFromRecord(const AircraftState& s);
  // "Path Length %.1f km", written by the main frame's path timer.
  void setPathLength(double km);
  // The photo reports ("Photo Num %d", "Photo Data %d") share the locked
  // radius field: they stay until the next status record rewrites it.
  void showPhotoReport(const std::string& text);

  bool joystickEnabled() const;
  // Alt moves the keyboard focus here.
  void focusTargetWaypoint();

  InstrumentWidget* altimeter() const { return altimeter_; }
  InstrumentWidget* attitudeIndicator() const { return attitude_; }
  QComboBox* flightModeBox() const { return flightMode_; }
  QLineEdit* targetWaypointField() const { return targetWaypoint_; }
  QLineEdit* altitudeEdit() const { return altitudeEdit_; }
  QLineEdit* targetEdit() const { return targetEdit_; }
  QCheckBox* joystickBox() const { return joystick_; }
  // A command's button by its key, the label of its entry in the command
  // table, whatever the edition shows on it.
  QPushButton* button(std::string_view key) const;

 signals:
  // button: the command's key, exactly: the label of its entry in the command
  // table (findCommand), in every edition. argument: for "Change Altitude" the whole metres typed
  // in the altitude box (CommandArguments::altitudeM), for "Change Target" the
  // number typed in the target box (CommandArguments::target), 0 for every
  // other button. A box that holds no number in range sends no request: a
  // missing altitude must never reach the AP as 0.
  void commandRequested(const QString& button, int argument);
  void joystickToggled(bool enabled);

 private:
  void requestWithNumber(std::string_view button, QLineEdit* box);

  InstrumentWidget* altimeter_;
  InstrumentWidget* attitude_;
  ReadoutField* altitude_;
  ReadoutField* attitudeText_;
  QComboBox* flightMode_;
  QLineEdit* targetWaypoint_;
  ReadoutField* flightAltitude_;
  ReadoutField* lockedRadius_;
  ReadoutField* pathLength_;
  QCheckBox* joystick_;
  QLineEdit* altitudeEdit_;
  QLineEdit* targetEdit_;
};

}  // namespace tarsel
