#pragma once

#include <QDialog>
#include <array>

#include "input/game_gan_settings.h"
#include "input/stick_correction.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tarsel {

class CGameGan;
class Dialogs;
class Profile;

// "Joystick Correction": the live values of the four axes and their settings.
// Modeless, made hidden at start; Enter and Esc leave it open.
class JoystickCorrectionWindow : public QDialog {
  Q_OBJECT
 public:
  JoystickCorrectionWindow(CGameGan& gameGan, Profile& profile, Dialogs& dialogs, QWidget* parent = nullptr);

  // The corrected axes in the "Joystick " fields and the pulses in the "Steering " fields.
  void showReading(const StickReading& reading);
  // "Save": checks every group, writes the twelve keys and rebuilds the device;
  // false (with a message and the bad field focused) when a field is refused.
  bool save();

  QLineEdit* maxValueField(int axis) const { return groups_[size_t(axis)].maxValue; }
  QLineEdit* deadZoneField(int axis) const { return groups_[size_t(axis)].deadZone; }
  QLineEdit* joystickField(int axis) const { return groups_[size_t(axis)].joystick; }
  QLineEdit* steeringField(int axis) const { return groups_[size_t(axis)].steering; }
  QCheckBox* reverseBox(int axis) const { return groups_[size_t(axis)].reverse; }
  QPushButton* saveButton() const { return save_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct Group {
    QLineEdit* maxValue = nullptr;
    QLineEdit* deadZone = nullptr;
    QLineEdit* joystick = nullptr;
    QLineEdit* steering = nullptr;
    QCheckBox* reverse = nullptr;
  };
  void load();

  CGameGan& gameGan_;
  Profile& profile_;
  Dialogs& dialogs_;
  std::array<Group, kStickAxisCount> groups_;
  QPushButton* save_ = nullptr;
};

}  // namespace tarsel
