/*
 * Creates the waypoint controls as children of the dialog's widget and turns each operator action
 * into one checked field value. Text boxes go through boxEdited, which reads the text with readBox
 * and either marks the box refused or passes the value to enter. Lists turn their index into a
 * value through snapshotChoice, circleChoice or speedChoice. enter records any speed code in
 * speedCode_ and emits entered; showPoint and showSpeedCode only display values and never emit.
 * refused_ and lastRefused_ decide which box the single refusal line speaks of.
 */
#include "path/ui/waypoint_controls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "base/text_catalogue.h"

namespace tarsel {
namespace {

// Set on a refused box, and removed again by refuse or clearRefusals.
constexpr const char* kRefusedStyle = "background-color: #ffc4c4;";

QString qs(const std::string& text) {
  return QString::fromStdString(text);
}

// An entry of a list, by its key, as the edition shows it.
QString shown(const char* key) {
  return QString::fromStdString(lookUpText("Waypoint", key));
}

QLineEdit* newBox(const char* name, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  return box;
}

}  // namespace

WaypointControls::WaypointControls(bool newFirmware, Dialog dialog, QWidget* parent)
    : QObject(parent), newFirmware_(newFirmware) {
  // Only the table editor gets coordinate boxes. In Edit Waypoint, longitude_ and latitude_ stay
  // null, so every use checks them first.
  if (dialog == Dialog::TableEditor) {
    longitude_ = newBox("longitude", parent);
    latitude_ = newBox("latitude", parent);
    // textEdited fires only when the operator types, not on setText, so showing a point enters
    // nothing.
    connect(longitude_, &QLineEdit::textEdited, this, [this] { boxEdited(longitude_, WaypointBox::Longitude); });
    connect(latitude_, &QLineEdit::textEdited, this, [this] { boxEdited(latitude_, WaypointBox::Latitude); });
  }

  altitude_ = new QComboBox(parent);
  altitude_->setObjectName("altitude");
  altitude_->setEditable(true);
  // The list holds its one entry; typing neither adds entries nor completes.
  altitude_->setInsertPolicy(QComboBox::NoInsert);
  altitude_->setCompleter(nullptr);
  altitude_->addItem(shown(kDefaultAltitudeEntry));
  connect(altitude_->lineEdit(), &QLineEdit::textEdited, this,
          [this] { boxEdited(altitude_->lineEdit(), WaypointBox::Altitude); });
  // Choosing the list's one entry writes 9999 into the box and reads it as if typed, so it enters
  // the default altitude. activated fires only on the operator's choice.
  connect(altitude_, &QComboBox::activated, this, [this] {
    altitude_->setEditText(QString::number(kDefaultAltitude));
    boxEdited(altitude_->lineEdit(), WaypointBox::Altitude);
  });

  snapshot_ = new QComboBox(parent);
  snapshot_->setObjectName("snapshot");
  for (const char* key : kSnapshotChoices) snapshot_->addItem(shown(key));
  connect(snapshot_, &QComboBox::activated, this, [this](int index) {
    // An index without a snapshot value enters nothing.
    if (std::optional<FieldValue> value = snapshotChoice(index)) emit entered(*value);
  });

  speed_ = new QComboBox(parent);
  if (newFirmware_) {
    speed_->setObjectName("speed");
    for (const SpeedPreset& preset : kSpeedPresets) speed_->addItem(preset.text);
    speed_->addItem(shown(kUserDefinedSpeedText));
  } else {
    speed_->setObjectName("circle");
    // The old firmware's list depends on the dialog: circle choices in the table editor, cycling
    // choices in Edit Waypoint.
    const auto& keys = dialog == Dialog::TableEditor ? kCircleChoices : kCyclingChoices;
    for (const char* key : keys) speed_->addItem(shown(key));
  }
  connect(speed_, &QComboBox::activated, this, &WaypointControls::speedChosen);

  userSpeed_ = newBox("userSpeed", parent);
  userSpeedUnit_ = new QLabel("m/s", parent);
  connect(userSpeed_, &QLineEdit::textEdited, this, [this] { boxEdited(userSpeed_, WaypointBox::UserSpeed); });
  // Hidden until the user-define choice is shown or picked; showUserSpeedBox keeps it hidden on
  // old firmware whatever it is asked.
  showUserSpeedBox(false);

  circleTime_ = newBox("circleTime", parent);
  connect(circleTime_, &QLineEdit::textEdited, this, [this] { boxEdited(circleTime_, WaypointBox::CircleTime); });

  refusal_ = new QLabel(parent);
  refusal_->setObjectName("refusalLine");
  refusal_->setStyleSheet("color: #b00000;");
}

void WaypointControls::showPoint(const SkywayPoint& point) {
  // Refusals are cleared first, because the boxes are about to show the point's values instead of
  // the refused text.
  clearRefusals();
  if (longitude_) longitude_->setText(qs(boxText(point, WaypointBox::Longitude)));
  if (latitude_) latitude_->setText(qs(boxText(point, WaypointBox::Latitude)));
  altitude_->setEditText(qs(boxText(point, WaypointBox::Altitude)));
  snapshot_->setCurrentIndex(snapshotChoiceIndex(point.snapshotMode));
  // Goes through showSpeedCode, so speedCode_ follows the shown point without entering anything.
  showSpeedCode(point.speedCode);
  circleTime_->setText(qs(boxText(point, WaypointBox::CircleTime)));
}

void WaypointControls::setEditable(bool editable) {
  for (QWidget* w :
       std::initializer_list<QWidget*>{longitude_, latitude_, altitude_, snapshot_, speed_, userSpeed_, circleTime_})
    if (w) w->setEnabled(editable);
}

uint8_t WaypointControls::speedCode() const {
  return speedCode_;
}

void WaypointControls::showSpeedCode(uint8_t code) {
  // speedCode_ takes the code whether or not it matches a preset, so speedCode() reports a
  // user-defined code exactly.
  speedCode_ = code;
  if (!newFirmware_) {
    speed_->setCurrentIndex(circleChoiceIndex(code));
    return;
  }
  const int index = speedChoiceIndex(code);
  speed_->setCurrentIndex(index);
  // The box always gets the code's text, so choosing user-define later starts from the current
  // speed; for example, code 115 shows 4.6.
  userSpeed_->setText(qs(speedText(code)));
  // A shown code is never refused, so any earlier refusal of this box is dropped.
  refuse(userSpeed_, WaypointBox::UserSpeed, false);
  showUserSpeedBox(index == kUserDefinedSpeedChoice);
}

int32_t WaypointControls::snapshotMode() const {
  std::optional<FieldValue> value = snapshotChoice(snapshot_->currentIndex());
  // An index without a snapshot value reads as mode 0.
  return value ? int32_t(value->value) : 0;
}

void WaypointControls::boxEdited(QLineEdit* edit, WaypointBox box) {
  // The altitude list's one entry, in this edition's words, is handed to readBox with the text, so
  // the altitude box can be read while it shows that entry.
  const QString shownDefault = altitude_->itemText(0);
  const std::optional<FieldValue> value = readBox(box, edit->text().toStdString(), shownDefault.toStdString());
  refuse(edit, box, !value);
  if (value) enter(*value);
}

void WaypointControls::refuse(QLineEdit* edit, WaypointBox box, bool refused) {
  edit->setStyleSheet(refused ? kRefusedStyle : "");
  // lastRefused_ is kept so the line names the newest refusal. Once that box is corrected, the
  // line falls back to the first refused box in WaypointBox order.
  if (refused) {
    refused_.insert(box);
    lastRefused_ = box;
  } else {
    refused_.erase(box);
  }
  if (refused_.empty())
    refusal_->clear();
  else
    refusal_->setText(qs(tarsel::refusalLine(refused_.count(lastRefused_) ? lastRefused_ : *refused_.begin())));
}

void WaypointControls::speedChosen(int index) {
  if (!newFirmware_) {
    if (std::optional<FieldValue> value = circleChoice(index)) enter(*value);
    return;
  }
  // Picking user-define enters nothing yet: the box gets focus with its text selected, and a value
  // is entered only when the operator types.
  const bool userDefined = index == kUserDefinedSpeedChoice;
  showUserSpeedBox(userDefined);
  if (userDefined) {
    userSpeed_->setFocus();
    userSpeed_->selectAll();
    return;
  }
  // A hidden box refuses nothing.
  refuse(userSpeed_, WaypointBox::UserSpeed, false);
  // A preset enters its code; an index for which speedChoice gives no value enters nothing.
  if (std::optional<FieldValue> value = speedChoice(index)) enter(*value);
}

void WaypointControls::enter(const FieldValue& value) {
  // Only a speed value updates speedCode_, but every value is emitted.
  if (value.field == EditedField::SpeedCode) speedCode_ = uint8_t(value.value);
  emit entered(value);
}

void WaypointControls::showUserSpeedBox(bool shown) {
  // Old firmware never shows the box, whatever it is asked.
  userSpeed_->setVisible(shown && newFirmware_);
  userSpeedUnit_->setVisible(shown && newFirmware_);
}

void WaypointControls::clearRefusals() {
  // altitude_ is always created, so only the coordinate boxes can be null here.
  for (QLineEdit* edit : {longitude_, latitude_, altitude_->lineEdit(), userSpeed_, circleTime_})
    if (edit) edit->setStyleSheet("");
  refused_.clear();
  refusal_->clear();
}

}  // namespace tarsel
