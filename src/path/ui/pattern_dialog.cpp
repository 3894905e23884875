/*
 * Lays out the pattern dialog: a read-only table of the path's points beside four corner buttons
 * with their boxes, and the delay, interval, speed and altitude boxes. A corner pick is stored in
 * corners_ as a path index with its coordinates. form() gathers the picks with the boxes' raw text
 * for checkPatternForm. Every edit of a box, change of the speed list or corner pick calls
 * refresh, which generates the pattern only to count its points and legs. make checks the form
 * again, generates the pattern, asks about any warnings, and only then stores the plan and
 * accepts; runPatternWaypoints applies the plan to the path afterwards.
 */
#include "path/ui/pattern_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/text_catalogue.h"
#include "map/skyway_drawing.h"
#include "path/pattern_replace.h"

namespace tarsel {
namespace {

// Indexed by Corner, Lpt1 = 0 through Spt2 = 3. The texts are the button labels and, lower-cased,
// the prefixes of the object names.
constexpr const char* kCornerNames[] = {"LPT1", "LPT2", "SPT1", "SPT2"};

QString pointText(size_t index, const SkywayPoint& p) {
  // The number is one-based with at least two digits, and each coordinate uses the six decimals of
  // %f. For example, point 0 at (120.5, 30.25) reads "#01(120.500000,30.250000)".
  return QString::asprintf("#%02d(%f,%f)", int(index + 1), p.longitude, p.latitude);
}

}  // namespace

PatternDialog::PatternDialog(const SkywayPath& path, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), path_(path), dialogs_(dialogs) {
  setWindowTitle(tr("Generate Flight pattern"));
  setModal(true);

  // The rows are made once from the path. The dialog never changes the path, so the table never
  // needs a refill.
  list_ = new QTableWidget(int(path.size()), 3, this);
  list_->setObjectName("patternPoints");
  list_->setHorizontalHeaderLabels({"编号", "经度", "纬度"});
  list_->verticalHeader()->hide();
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (size_t i = 0; i < path.size(); ++i) {
    const int row = int(i);
    list_->setItem(row, 0, new QTableWidgetItem(QString::asprintf("#%02d", row + 1)));
    list_->setItem(row, 1, new QTableWidgetItem(QString::asprintf("%f", path[i].longitude)));
    list_->setItem(row, 2, new QTableWidgetItem(QString::asprintf("%f", path[i].latitude)));
  }
  list_->resizeColumnsToContents();
  list_->horizontalHeader()->setStretchLastSection(true);
  list_->setMinimumSize(320, 300);

  auto* corners = new QGridLayout;
  for (int c = 0; c < 4; ++c) {
    auto* button = new QPushButton(kCornerNames[c], this);
    button->setObjectName(QString(kCornerNames[c]).toLower() + "Button");
    button->setAutoDefault(false);
    cornerBoxes_[c] = new QLineEdit(this);
    cornerBoxes_[c]->setObjectName(QString(kCornerNames[c]).toLower() + "Box");
    cornerBoxes_[c]->setReadOnly(true);
    cornerBoxes_[c]->setMinimumWidth(220);
    corners->addWidget(button, c, 0);
    corners->addWidget(cornerBoxes_[c], c, 1);
    const Corner corner = Corner(c);
    // LPT1 fills all four corners from the selected row down; each of the other buttons sets only
    // its own corner.
    connect(button, &QPushButton::clicked, this, [this, corner] {
      if (corner == Lpt1)
        assignFrom(selectedRow());
      else
        assign(corner);
    });
  }

  auto box = [this](const char* name, const char* text) {
    auto* edit = new QLineEdit(text, this);
    edit->setObjectName(name);
    // Each edit refreshes the summary, so it always matches the text as it stands.
    connect(edit, &QLineEdit::textChanged, this, &PatternDialog::refresh);
    return edit;
  };
  delay_ = box("delayBox", "20");
  interval_ = box("intervalBox", "100");
  altitude_ = box("altitudeBox", "100");
  // Starts at 3.6, the speed of the first preset, which is what the list shows while this box is
  // hidden.
  userSpeed_ = box("userSpeedBox", "3.6");
  speed_ = new QComboBox(this);
  speed_->setObjectName("speedList");
  for (const SpeedPreset& preset : kSpeedPresets) speed_->addItem(preset.text);
  speed_->addItem(QString::fromStdString(lookUpText("Waypoint", kUserDefinedSpeedText)));
  connect(speed_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // The box is shown only while the list's index is kUserDefinedSpeedChoice.
    userSpeed_->setVisible(index == kUserDefinedSpeedChoice);
    refresh();
  });
  userSpeed_->setVisible(false);
  auto* speedRow = new QHBoxLayout;
  speedRow->addWidget(speed_);
  speedRow->addWidget(userSpeed_);

  auto* settings = new QFormLayout;
  settings->addRow(tr("Pattern Delay(m)"), delay_);
  settings->addRow(tr("Patern Interval(m)"), interval_);
  settings->addRow(tr("Patern Speed(m)"), speedRow);
  settings->addRow(tr("Pattern Altitude(m)"), altitude_);

  summary_ = new QLabel(this);
  summary_->setObjectName("summary");
  auto* make = new QPushButton(tr("Make"), this);
  make->setObjectName("makeButton");
  make->setDefault(true);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  cancel->setObjectName("cancelButton");
  cancel->setAutoDefault(false);
  connect(make, &QPushButton::clicked, this, &PatternDialog::make);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(summary_, 1);
  buttons->addWidget(make);
  buttons->addWidget(cancel);

  auto* right = new QVBoxLayout;
  right->addLayout(corners);
  right->addLayout(settings);
  right->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addWidget(list_, 1);
  top->addLayout(right);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(buttons);

  // Selecting the first row makes LPT1 work at once. With an empty path no row is selected, so
  // every corner button does nothing.
  if (!path.empty()) list_->selectRow(0);
  refresh();
}

void PatternDialog::setCorner(Corner corner, std::optional<size_t> index) {
  // An index past the end of the path, such as assignFrom gives for rows past the last one, clears
  // the corner and its box.
  if (index && *index < path_.size()) {
    const SkywayPoint& p = path_[*index];
    // The coordinates are copied when the corner is picked, so the plan holds the values the box
    // shows.
    corners_[corner] = PatternCorner{*index, p.longitude, p.latitude};
    cornerBoxes_[corner]->setText(pointText(*index, p));
  } else {
    corners_[corner].reset();
    cornerBoxes_[corner]->clear();
  }
}

void PatternDialog::assignFrom(int row) {
  // For example, from row 2 of a five-point path, LPT1, LPT2 and SPT1 take points 2, 3 and 4, and
  // SPT2 is cleared because index 5 lies past the end.
  if (row < 0 || size_t(row) >= path_.size()) return;
  // Rows past the end leave their corners unset, so that none of an earlier
  // pick survives into this one unseen.
  for (int c = 0; c < 4; ++c) setCorner(Corner(c), size_t(row + c));
  // The selection moves past the four rows just used, ready for the next pick. With no row left it
  // is cleared, and the corner buttons do nothing until the operator selects a row again.
  if (row + 4 < list_->rowCount())
    list_->selectRow(row + 4);
  else
    list_->clearSelection();
  refresh();
}

void PatternDialog::assign(Corner corner) {
  const int row = selectedRow();
  // With no row selected, the corner keeps its previous pick.
  if (row < 0) return;
  setCorner(corner, size_t(row));
  refresh();
}

int PatternDialog::selectedRow() const {
  const QModelIndexList rows = list_->selectionModel()->selectedRows();
  // SingleSelection allows at most one selected row; the first one is taken.
  return rows.isEmpty() ? -1 : rows.front().row();
}

PatternForm PatternDialog::form() const {
  PatternForm form;
  form.lpt1 = corners_[Lpt1];
  form.lpt2 = corners_[Lpt2];
  form.spt1 = corners_[Spt1];
  form.spt2 = corners_[Spt2];
  form.delay = delay_->text().toStdString();
  form.interval = interval_->text().toStdString();
  form.speedChoice = speed_->currentIndex();
  form.userSpeed = userSpeed_->text().toStdString();
  form.altitude = altitude_->text().toStdString();
  return form;
}

QString PatternDialog::summary() const {
  return summary_->text();
}

void PatternDialog::refresh() {
  // refresh runs the same check as make, so an empty summary means Make would refuse the form.
  const PatternCheck check = checkPatternForm(form());
  if (!check.plan) {
    summary_->clear();
    return;
  }
  // The pattern is built here only so its points and legs can be counted.
  const Pattern pattern = generatePattern(check.plan->corners, check.plan->settings, 0);
  summary_->setText(tr("%1 points, %2 legs")
                        .arg(QString::fromStdString(groupedCount(pattern.points.size())),
                             QString::fromStdString(groupedCount(pattern.legs()))));
}

void PatternDialog::make() {
  const PatternCheck check = checkPatternForm(form());
  if (!check.plan) {
    // The dialog stays open after a refusal, so the operator can correct the boxes.
    dialogs_.showMessage(patternRefusalText(*check.refusal), MessageIcon::Warning);
    return;
  }
  const Pattern pattern = generatePattern(check.plan->corners, check.plan->settings, 0);
  // The warnings are weighed against the path as it would be after the corners are replaced, not
  // against the pattern alone.
  const std::vector<std::string> warnings =
      patternWarnings(patternedPathSize(path_, check.plan->corners, pattern), pattern);
  // Answering no keeps the dialog open and leaves plan_ as it was.
  if (!warnings.empty() && !dialogs_.askYesNo(patternQuestion(warnings))) return;
  // plan_ is set only here, so plan() holds a result only after exec() returns Accepted.
  plan_ = *check.plan;
  accept();
}

std::optional<uint8_t> runPatternWaypoints(QWidget* parent, SkywayPath& path, Dialogs& dialogs,
                                           int32_t startSnapshotMode, MapPage& map) {
  PatternDialog dialog(path, dialogs, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // A plan that yields no points returns none, as a cancel does, and the map is not redrawn.
  if (applyPatternPlan(path, dialog.plan(), startSnapshotMode).points.empty()) return std::nullopt;
  // The map is redrawn once, after the whole pattern is in place.
  redrawSkyway(map, path);
  return dialog.plan().settings.speedCode;
}

}  // namespace tarsel
