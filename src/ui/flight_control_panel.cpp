/*
 * Builds the flight control panel. The instruments and their readouts sit at the top, followed by
 * a display-only flight-mode box and waypoint field, the joystick box, and a grid of command
 * buttons. The grid follows kPanelCommandButtons and then adds every panel command from the table
 * that the list lacks. Each button emits commandRequested keyed by its table label. Change
 * Altitude and Change Target first pass their number boxes through requestWithNumber, which emits
 * nothing on bad input. updateFromRecord refreshes the readouts and instruments from one
 * AircraftState, and button finds any button again by its object name, which is its key.
 */
#include "ui/flight_control_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "base/text_catalogue.h"
#include "link/frames/command_table.h"
#include "ui/instrument_widget.h"
#include "ui/readout_field.h"

namespace tarsel {
namespace {

// The altitude goes up in decimetres as a signed 16-bit value.
constexpr int kMaxChangeAltitudeM = 3276;
// The target goes up as one byte.
constexpr int kMaxChangeTarget = 255;

QString qtext(std::string_view s) {
  // The size is passed explicitly, so the view need not be null-terminated.
  return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// A command's button: its key (the table's label) is its object name, and the
// edition's words are its text, so the button asks for the same command in
// either edition.
QPushButton* commandButton(std::string_view label) {
  auto* b = new QPushButton(QString::fromStdString(commandText(label)));
  b->setObjectName(qtext(label));
  return b;
}

ReadoutField* captionField(const QString& initial, const QString& widest) {
  auto* field = new ReadoutField(widest);
  field->setFrameStyle(QFrame::NoFrame);
  field->setText(initial);
  return field;
}

QLineEdit* numberBox(int min, int max, const char* name) {
  auto* box = new QLineEdit;
  box->setObjectName(name);
  // The validator is parented to the box and lives as long as it does.
  auto* validator = new QIntValidator(min, max, box);
  // Plain digits only: a grouped number the locale would let through ("1,000",
  // "1.000") does not read back as a number and must not go up as 0.
  QLocale digitsOnly = QLocale::c();
  digitsOnly.setNumberOptions(QLocale::RejectGroupSeparator);
  validator->setLocale(digitsOnly);
  box->setValidator(validator);
  // The box is wide enough for "-00000" plus a 16-pixel margin for the frame.
  box->setFixedWidth(box->fontMetrics().horizontalAdvance("-00000") + 16);
  box->setAlignment(Qt::AlignRight);
  return box;
}

}  // namespace

FlightControlPanel::FlightControlPanel(QWidget* parent)
    : QWidget(parent),
      altimeter_(new InstrumentWidget(InstrumentWidget::Kind::Altimeter)),
      attitude_(new InstrumentWidget(InstrumentWidget::Kind::AttitudeIndicator)),
      altitude_(captionField(tr("Altitude"), QString::fromStdString(panelAltitudeText(-3276)))),
      attitudeText_(captionField(tr("AI"), QString::fromStdString(panelAttitudeText(-180, -180)))),
      flightMode_(new QComboBox),
      targetWaypoint_(new QLineEdit),
      flightAltitude_(new ReadoutField("-3276")),
      lockedRadius_(captionField(QString(), QString::fromStdString(lockedRadiusText(255)))),
      pathLength_(captionField(QString(), QString::fromStdString(pathLengthText(99999.9)))),
      joystick_(new QCheckBox(tr(kEnableJoystickText.data()))),
      altitudeEdit_(numberBox(-kMaxChangeAltitudeM, kMaxChangeAltitudeM, "altitudeEdit")),
      targetEdit_(numberBox(0, kMaxChangeTarget, "targetEdit")) {
  altimeter_->setObjectName("altimeter");
  altimeter_->loadBitmap(kAltimeterFaceResource);
  attitude_->setObjectName("attitudeIndicator");
  attitude_->loadBitmap(kAttitudeBezelResource);
  altitude_->setObjectName("altitude");
  attitudeText_->setObjectName("attitude");
  flightAltitude_->setObjectName("flightAltitude");
  lockedRadius_->setObjectName("lockedRadius");
  pathLength_->setObjectName("pathLength");
  targetWaypoint_->setObjectName("targetWaypoint");

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(4);

  auto* instruments = new QGridLayout;
  instruments->setHorizontalSpacing(6);
  instruments->addWidget(altimeter_, 0, 0, Qt::AlignHCenter);
  instruments->addWidget(attitude_, 0, 1, Qt::AlignHCenter);
  instruments->addWidget(altitude_, 1, 0, Qt::AlignHCenter);
  instruments->addWidget(attitudeText_, 1, 1, Qt::AlignHCenter);
  altitude_->setAlignment(Qt::AlignCenter);
  attitudeText_->setAlignment(Qt::AlignCenter);
  layout->addLayout(instruments);

  // The flight mode is the AP's to set: the box only shows it.
  for (std::string_view name : kFlightModeNames)
    flightMode_->addItem(QString::fromStdString(lookUpText(kFlightModeContext, std::string(name).c_str())));
  // kNoFlightMode is shown until the first record sets the real mode.
  flightMode_->setCurrentIndex(kNoFlightMode);
  flightMode_->setFocusPolicy(Qt::NoFocus);
  // With no focus and mouse events passing through, the operator can neither open nor change the
  // box.
  flightMode_->setAttribute(Qt::WA_TransparentForMouseEvents);
  flightMode_->setObjectName("flightMode");
  targetWaypoint_->setReadOnly(true);
  targetWaypoint_->setFixedWidth(targetWaypoint_->fontMetrics().horizontalAdvance("256/-128") + 16);
  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignLeft);
  form->setVerticalSpacing(4);
  form->addRow(tr("Flight Mode"), flightMode_);
  form->addRow(tr("Target Waypoint"), targetWaypoint_);
  form->addRow(tr("Flight Altitude"), flightAltitude_);
  layout->addLayout(form);
  layout->addWidget(lockedRadius_);
  layout->addWidget(pathLength_);
  layout->addWidget(joystick_);
  connect(joystick_, &QCheckBox::toggled, this, &FlightControlPanel::joystickToggled);

  auto* buttons = new QGridLayout;
  buttons->setHorizontalSpacing(4);
  buttons->setVerticalSpacing(3);
  auto* changeAltitude = commandButton(kChangeAltitudeButton);
  auto* changeTarget = commandButton(kChangeTargetButton);
  buttons->addWidget(altitudeEdit_, 0, 0, Qt::AlignRight);
  buttons->addWidget(changeAltitude, 0, 1);
  buttons->addWidget(targetEdit_, 1, 0, Qt::AlignRight);
  buttons->addWidget(changeTarget, 1, 1);
  connect(changeAltitude, &QPushButton::clicked, this,
          [this] { requestWithNumber(kChangeAltitudeButton, altitudeEdit_); });
  connect(changeTarget, &QPushButton::clicked, this, [this] { requestWithNumber(kChangeTargetButton, targetEdit_); });
  // Return in a number box clicks its button, so it follows exactly the same checked path as a
  // click.
  connect(altitudeEdit_, &QLineEdit::returnPressed, changeAltitude, &QPushButton::click);
  connect(targetEdit_, &QLineEdit::returnPressed, changeTarget, &QPushButton::click);
  // The panel's commands come from the command table; the layout only fixes
  // their places. A command the layout does not know yet still gets a button.
  std::vector<std::string_view> order(kPanelCommandButtons.begin(), kPanelCommandButtons.end());
  for (const CommandEntry& entry : flightPanelCommands()) {
    // The two number commands already have rows 0 and 1, so they are never added to the grid a
    // second time.
    bool placed = entry.label == kChangeAltitudeButton || entry.label == kChangeTargetButton ||
                  std::find(order.begin(), order.end(), entry.label) != order.end();
    if (!placed) order.push_back(entry.label);
  }
  int slot = 0;
  for (std::string_view label : order) {
    // A listed label absent from the table gets no button and uses no slot, so the grid keeps no
    // gap.
    if (!findCommand(label)) continue;
    auto* b = commandButton(label);
    // Command rows start at 2, below the number rows. For example, slot 0 goes to row 2, column 0,
    // and slot 5 goes to row 4, column 1.
    buttons->addWidget(b, 2 + slot / 2, slot % 2);
    ++slot;
    // Each lambda holds its own QString copy of the key, and these commands carry no number, so 0
    // is sent.
    connect(b, &QPushButton::clicked, this, [this, key = qtext(label)] { emit commandRequested(key, 0); });
  }
  layout->addLayout(buttons);
  layout->addStretch(1);
}

void FlightControlPanel::updateFromRecord(const AircraftState& s) {
  ControlPanelTexts t = controlPanelTexts(s);
  altitude_->setPlainText(t.altitude);
  attitudeText_->setPlainText(t.attitude);
  if (flightMode_->currentIndex() != t.flightMode) flightMode_->setCurrentIndex(t.flightMode);
  QString waypoint = QString::fromStdString(t.targetWaypoint);
  // Only a changed waypoint is written, so an unchanged one keeps the selection made by
  // focusTargetWaypoint.
  if (targetWaypoint_->text() != waypoint) targetWaypoint_->setText(waypoint);
  flightAltitude_->setPlainText(t.flightAltitude);
  lockedRadius_->setPlainText(t.lockedRadius);

  InstrumentInputs in = instrumentInputs(s);
  altimeter_->setValues(in.altitudeM, in.presetAltitudeM);
  attitude_->setValues(in.pitchDeg, in.negatedRollDeg);
}

void FlightControlPanel::setPathLength(double km) {
  pathLength_->setPlainText(pathLengthText(km));
}

void FlightControlPanel::showPhotoReport(const std::string& text) {
  lockedRadius_->setPlainText(text);
}

bool FlightControlPanel::joystickEnabled() const {
  return joystick_->isChecked();
}

void FlightControlPanel::focusTargetWaypoint() {
  targetWaypoint_->setFocus(Qt::ShortcutFocusReason);
  targetWaypoint_->selectAll();
}

QPushButton* FlightControlPanel::button(std::string_view key) const {
  QString wanted = qtext(key);
  // The search covers every descendant button, including the two number buttons, and returns
  // nullptr when no object name matches.
  for (QPushButton* b : findChildren<QPushButton*>())
    if (b->objectName() == wanted) return b;
  return nullptr;
}

void FlightControlPanel::requestWithNumber(std::string_view button, QLineEdit* box) {
  bool isNumber = false;
  int value = box->text().toInt(&isNumber);
  // Both checks are needed: hasAcceptableInput refuses empty, partial ("-") or out-of-range text,
  // and isNumber refuses text toInt cannot read. "120" passes and sends 120.
  if (!box->hasAcceptableInput() || !isNumber) {
    // The bad text is selected, so the operator can type over it at once.
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    return;
  }
  emit commandRequested(qtext(button), value);
}

}  // namespace tarsel
