/*
 * Builds the "Edit Waypoint" dialog around one point of a SkywayPath. A WaypointControls set fills
 * its boxes from the point, and every value the operator enters is kept in changed_, keyed by
 * field, so a later entry replaces an earlier one. The waypoint number, latitude and longitude are
 * shown as labels that can be selected but not edited. On OK, accept applies the kept values to
 * the point through applyField, unless a box still holds refused text. Cancel goes straight to
 * reject and leaves the path as it was.
 */
#include "path/ui/edit_waypoint_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "map/page_number.h"
#include "path/ap_firmware.h"
#include "path/ui/waypoint_controls.h"
#include "path/waypoint_editing.h"

namespace tarsel {
namespace {

// The object name lets a label be found by name, and mouse selection lets the operator copy a
// value without being able to edit it.
QLabel* valueLabel(const std::string& text, const char* name) {
  auto* label = new QLabel(QString::fromStdString(text));
  label->setObjectName(name);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

EditWaypointDialog::EditWaypointDialog(SkywayPath& path, size_t index, std::optional<int> apVersion, QWidget* parent)
    : QDialog(parent), path_(path), index_(index) {
  setObjectName("editWaypointDialog");
  setWindowTitle(tr(kEditWaypointTitle));
  const bool newFirmware = isNewFirmware(apVersion);
  // This is a reference into the path; it is only read here, while the controls and labels are
  // filled, before anything in the path changes.
  const SkywayPoint& point = path_[index_];

  controls_ = new WaypointControls(newFirmware, WaypointControls::Dialog::EditWaypoint, this);
  controls_->showPoint(point);
  // insert_or_assign keeps only the latest value for each field, so retyping a box several times
  // applies just its last accepted text.
  connect(controls_, &WaypointControls::entered, this,
          [this](const FieldValue& value) { changed_.insert_or_assign(value.field, value); });

  auto* form = new QFormLayout;
  // The number is shown one-based: index 0 is waypoint 1.
  form->addRow(tr("Waypoint No"), valueLabel(std::to_string(index_ + 1), "waypointNo"));
  form->addRow(tr("Latitude"), valueLabel(pageNumber(point.latitude), "latitudeText"));
  form->addRow(tr("Longitude"), valueLabel(pageNumber(point.longitude), "longitudeText"));
  form->addRow(tr("Altitude "), controls_->altitude());
  form->addRow(tr("Snapshot Config"), controls_->snapshot());
  auto* speedRow = new QHBoxLayout;
  speedRow->addWidget(controls_->speed(), 1);
  speedRow->addWidget(controls_->userSpeed());
  speedRow->addWidget(controls_->userSpeedUnit());
  controls_->userSpeed()->setMaximumWidth(60);
  // The same list holds the speed presets on new firmware and the cycling choices on old firmware,
  // so its row title follows the firmware.
  form->addRow(newFirmware ? tr("Speed") : tr("Cycling waypoint options"), speedRow);
  form->addRow(tr("Cycle Time(S)"), controls_->circleTime());

  auto* firmwareLine = new QLabel(QString::fromStdString(firmwareRulesText(apVersion)));
  firmwareLine->setObjectName("firmwareLine");

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* ok = new QPushButton(tr("OK"));
  auto* cancel = new QPushButton(tr("Cancel"));
  // With auto-default off, pressing Enter in a box presses neither OK nor Cancel.
  ok->setAutoDefault(false);
  cancel->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, &EditWaypointDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &EditWaypointDialog::reject);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(firmwareLine);
  layout->addWidget(controls_->refusalLine());
  layout->addLayout(buttons);
  setMinimumWidth(360);
}

void EditWaypointDialog::accept() {
  // A refused box keeps the dialog open with nothing applied; the refusal line already says what
  // that box accepts.
  if (controls_->refusing()) return;
  // changed_ is a std::map, so fields are applied in EditedField order, not in the order the
  // operator typed them.
  for (const auto& [field, value] : changed_) applyField(path_, index_, value);
  QDialog::accept();
}

}  // namespace tarsel
