/*
 * Builds the correction window as four axis groups in a two-by-two grid, each with editable Max
 * Value and Dead Zone fields and read-only Joystick and Steering fields, plus a row of reverse
 * boxes. Every show reloads the editable fields from the profile, and showReading fills the
 * read-only ones from the live reading. save checks the groups in axis order, stops at the first
 * refused field, and only then hands the whole set to CGameGan, which writes it and reopens the
 * device.
 */
#include "input/ui/joystick_correction_window.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/dialogs.h"
#include "base/profile.h"
#include "input/ui/game_gan.h"

namespace tarsel {
namespace {

// A group's box title and its reverse box label, marked for translation here and translated with
// tr in the window's context when the widgets are made.
struct GroupTexts {
  const char* title;
  const char* reverse;
};
// By stick axis: X, Y, slider, Rz.
constexpr GroupTexts kGroups[kStickAxisCount] = {
    {QT_TRANSLATE_NOOP("tarsel::JoystickCorrectionWindow", "Left-Right(X)"),
     QT_TRANSLATE_NOOP("tarsel::JoystickCorrectionWindow", "Left-Right Reverse")},
    {QT_TRANSLATE_NOOP("tarsel::JoystickCorrectionWindow", "Head-Back(Y)"),
     QT_TRANSLATE_NOOP("tarsel::JoystickCorrectionWindow", "Head-Back Reverse")},
    {QT_TRANSLATE_NOOP("tarsel::JoystickCorrectionWindow", "Vertical (Slider #1)"),
     QT_TRANSLATE_NOOP("tarsel::JoystickCorrectionWindow", "Vertical  Reverse")},
    {QT_TRANSLATE_NOOP("tarsel::JoystickCorrectionWindow", "Yaw(Z)"),
     QT_TRANSLATE_NOOP("tarsel::JoystickCorrectionWindow", "Yaw Reverse")},
};

// The object name is how each field is found by name; read-only fields show live values the user
// cannot edit.
QLineEdit* numberField(const QString& name, bool readOnly) {
  auto* field = new QLineEdit;
  field->setObjectName(name);
  field->setReadOnly(readOnly);
  field->setMaximumWidth(90);
  return field;
}

}  // namespace

JoystickCorrectionWindow::JoystickCorrectionWindow(CGameGan& gameGan, Profile& profile, Dialogs& dialogs,
                                                   QWidget* parent)
    : QDialog(parent), gameGan_(gameGan), profile_(profile), dialogs_(dialogs) {
  setWindowTitle(tr("Joystick Correction"));
  setObjectName("joystickCorrectionWindow");
  setModal(false);
  auto* grid = new QGridLayout;
  for (int axis = 0; axis < kStickAxisCount; ++axis) {
    Group& g = groups_[size_t(axis)];
    // Names are 1-based so they follow the settings' key numbers: axis 0 gives "maxValue1", like
    // "MaxValue1".
    const QString n = QString::number(axis + 1);
    auto* box = new QGroupBox(tr(kGroups[axis].title));
    auto* form = new QFormLayout(box);
    g.maxValue = numberField("maxValue" + n, false);
    g.deadZone = numberField("deadZone" + n, false);
    g.joystick = numberField("joystick" + n, true);
    g.steering = numberField("steering" + n, true);
    form->addRow(tr("Max Value"), g.maxValue);
    form->addRow(tr("Dead Zone"), g.deadZone);
    form->addRow(tr("Joystick "), g.joystick);
    form->addRow(tr("Steering "), g.steering);
    // The slider's dead zone is never applied (it takes the yaw group's); the
    // value is still kept and saved.
    if (axis == kStickSlider) form->setRowVisible(g.deadZone, false);
    // Two groups per row: X at row 0 column 0, Y at row 0 column 1, the slider at row 1 column 0,
    // Rz at row 1 column 1.
    grid->addWidget(box, axis / 2, axis % 2);
  }
  auto* boxes = new QHBoxLayout;
  for (int axis = 0; axis < kStickAxisCount; ++axis) {
    groups_[size_t(axis)].reverse = new QCheckBox(tr(kGroups[axis].reverse));
    groups_[size_t(axis)].reverse->setObjectName("reverse" + QString::number(axis + 1));
    boxes->addWidget(groups_[size_t(axis)].reverse);
  }
  save_ = new QPushButton(tr("Save"));
  // Without this, Enter in a field could press Save through QDialog's default-button handling.
  save_->setAutoDefault(false);
  // The result is dropped here; a refusal has already shown its own message.
  connect(save_, &QPushButton::clicked, this, [this] { save(); });
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(boxes);
  layout->addWidget(save_, 0, Qt::AlignRight);
}

void JoystickCorrectionWindow::showReading(const StickReading& reading) {
  for (int axis = 0; axis < kStickAxisCount; ++axis) {
    groups_[size_t(axis)].joystick->setText(QString::number(reading.axes[size_t(axis)]));
    groups_[size_t(axis)].steering->setText(QString::number(reading.pulses[size_t(axis)]));
  }
}

// Reads the profile, not CGameGan's copy, so edits that were never saved are dropped each time the
// window is shown again.
void JoystickCorrectionWindow::load() {
  const GameGanSettings s = readGameGanSettings(profile_);
  for (int axis = 0; axis < kStickAxisCount; ++axis) {
    Group& g = groups_[size_t(axis)];
    g.maxValue->setText(QString::number(s.maxValue[size_t(axis)]));
    g.deadZone->setText(QString::number(s.zero[size_t(axis)]));
    g.reverse->setChecked(s.reverse[size_t(axis)]);
  }
}

bool JoystickCorrectionWindow::save() {
  // Starts from the current settings so the axis indexes, which have no field here, carry over
  // unchanged.
  GameGanSettings s = gameGan_.settings();
  for (int axis = 0; axis < kStickAxisCount; ++axis) {
    Group& g = groups_[size_t(axis)];
    const std::string maxText = g.maxValue->text().toStdString();
    const std::string zeroText = g.deadZone->text().toStdString();
    // On success the parsed values land in s through the references. For example, Max Value 2000
    // with Dead Zone 2500 is refused as a dead zone error. A refusal drops s entirely, so groups
    // already checked are not saved either.
    switch (checkGameGanGroup(maxText, zeroText, s.maxValue[size_t(axis)], s.zero[size_t(axis)])) {
      case GameGanFieldError::None:
        break;
      case GameGanFieldError::MaxValue:
        dialogs_.showMessage(tr("Max Value must be a whole number from 1 to 1000000.").toStdString(),
                             MessageIcon::Warning);
        g.maxValue->setFocus();
        g.maxValue->selectAll();
        return false;
      case GameGanFieldError::DeadZone:
        dialogs_.showMessage(tr("Dead Zone must be a whole number from 0 to the Max Value.").toStdString(),
                             MessageIcon::Warning);
        // The slider's field is hidden: its Max Value is the one to change.
        QLineEdit* field = g.deadZone->isVisibleTo(this) ? g.deadZone : g.maxValue;
        field->setFocus();
        field->selectAll();
        return false;
    }
    s.reverse[size_t(axis)] = g.reverse->isChecked();
  }
  // Fails when a Max Value is refused again or the profile cannot be written.
  if (!gameGan_.saveSettings(profile_, s)) {
    dialogs_.showMessage(tr("The joystick settings could not be written.").toStdString(), MessageIcon::Error);
    return false;
  }
  return true;
}

// The fields are filled before the base class shows the window, so it never appears with stale
// values.
void JoystickCorrectionWindow::showEvent(QShowEvent* event) {
  load();
  QDialog::showEvent(event);
}

// Accepting these keys keeps QDialog's own handler, which would reject the dialog on Escape, from
// running; every other key goes to it.
void JoystickCorrectionWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      event->accept();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

}  // namespace tarsel
