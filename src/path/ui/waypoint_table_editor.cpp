/*
 * Runs the waypoint table editor over the current path. A read-only table model shows every point,
 * and one WaypointControls set edits the selected row. Selecting a row fills the controls. Each
 * entered value goes through applyField to that row, or to all rows while "Use Same ALT to All" is
 * ticked, and the affected rows are refreshed. Delete, move, load and pattern change path_ and
 * then refill or refresh the model and the buttons. Column widths are fitted each time the table
 * is resized or shown, and every way of closing redraws the skyway on the map.
 */
#include "path/ui/waypoint_table_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <vector>

#include "base/text_catalogue.h"
#include "map/skyway_drawing.h"
#include "path/ap_firmware.h"
#include "path/ui/path_file_choice.h"
#include "path/ui/pattern_dialog.h"
#include "path/ui/waypoint_controls.h"
#include "path/ui/waypoint_table_model.h"
#include "path/waypoint_editing.h"

namespace tarsel {
namespace {

// Looks up a key in the "Waypoint" catalogue, in the words the lists and titles show.
QString shown(const char* key) {
  return QString::fromStdString(lookUpText("Waypoint", key));
}

// The table is never so narrow that a column's widest text or title is cut, in
// the edition's words.
int leastTableWidth(const QTableView& table, bool newFirmware) {
  // A cell's and a title's margins around the text.
  constexpr int kCellMargin = 14;
  const QFontMetrics cell = table.fontMetrics();
  const QFontMetrics title = table.horizontalHeader()->fontMetrics();
  // Holds one list of sample texts per column, each the widest a cell of that column can show.
  std::vector<std::vector<QString>> widest(kWaypointColumns);
  widest[0] = {"#0000"};
  widest[1] = {"-180.000000"};
  widest[2] = {"-90.000000"};
  // An altitude cell shows either the default entry or a number of up to five digits.
  widest[3] = {shown(kDefaultAltitudeEntry), "10000"};
  for (const char* key : kSnapshotChoices) widest[4].push_back(shown(key));
  // A speed cell shows m/s text up to 10.2 or a raw code up to 255; on old firmware the circle
  // choices are added.
  widest[kSpeedColumn] = {"10.2", "255"};
  if (!newFirmware)
    for (const char* key : kCircleChoices) widest[kSpeedColumn].push_back(shown(key));
  widest[6] = {"65535"};
  std::array<int, kWaypointColumns> widths{};
  for (int c = 0; c < kWaypointColumns; ++c) {
    // A column is as wide as its title or its widest sample, whichever is more, plus the margin.
    // For example, a 60 px title over 45 px samples gives 74 px.
    int w = title.horizontalAdvance(shown(columnTitle(c, newFirmware)));
    for (const QString& text : widest[size_t(c)]) w = std::max(w, cell.horizontalAdvance(text));
    widths[size_t(c)] = w + kCellMargin;
  }
  // The vertical scroll bar is always on (see build), so its width is always taken out of the
  // table's width.
  const int scrollBar = table.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &table);
  // One unit more: the client width's remainder must not take w below the least.
  return (leastColumnUnit(widths) + 1) * kColumnUnits + scrollBar + 2 * table.frameWidth();
}

}  // namespace

WaypointTableEditor::WaypointTableEditor(CurrentPath& path, MapPage& map, WaypointTableEditorLinks links,
                                         QWidget* parent)
    : QDialog(parent), current_(path), path_(path.path()), map_(map), links_(std::move(links)) {
  setObjectName("waypointTableEditor");
  setWindowTitle(tr(kWaypointTableEditorTitle));
  const bool newFirmware = isNewFirmware(links_.apVersion);
  // The opening rules are applied before the model first reads the path, and current_ is marked
  // unsaved as soon as the editor opens, whether or not a point is later changed.
  applyOpeningRules(path_, links_.apVersion);
  current_.setSaved(false);
  build(newFirmware, links_.apVersion);
  // refill selects the first row, which fills the controls.
  refill();
  // The arrow keys walk the points from the start.
  table_->setFocus();
}

WaypointTableEditor::~WaypointTableEditor() = default;

void WaypointTableEditor::build(bool newFirmware, std::optional<int> apVersion) {
  // The model does not follow path_ by itself; after each change to the path it is told through
  // refill or refreshRows.
  model_ = new WaypointTableModel(path_, newFirmware, this);
  table_ = new QTableView;
  table_->setObjectName("waypointTable");
  table_->setModel(model_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  // Rows of one height need no measuring, whatever the path's length.
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Each row is the font's height plus 6 px.
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  // The header never resizes the columns; fitColumns sets their widths.
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->horizontalHeader()->setHighlightSections(false);
  // Kept on, so the client width, and with it the column widths, does not change when the rows
  // start to overflow.
  table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  table_->setMinimumSize(leastTableWidth(*table_, newFirmware), 300);
  // The filter lets fitColumns run on the table's resize and show events.
  table_->installEventFilter(this);
  connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &WaypointTableEditor::rowSelected);

  controls_ = new WaypointControls(newFirmware, WaypointControls::Dialog::TableEditor, this);
  connect(controls_, &WaypointControls::entered, this, &WaypointTableEditor::entered);

  auto* firmwareLine = new QLabel(QString::fromStdString(firmwareRulesText(apVersion)));
  firmwareLine->setObjectName("firmwareLine");

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(tr("Longtitude")), 0, 0);
  grid->addWidget(controls_->longitude(), 0, 1);
  grid->addWidget(new QLabel(tr("Latitude")), 0, 2);
  grid->addWidget(controls_->latitude(), 0, 3);
  grid->addWidget(new QLabel(tr("Altitude ")), 0, 4);
  grid->addWidget(controls_->altitude(), 0, 5);
  grid->addWidget(new QLabel(tr("Snapshot Config")), 1, 0);
  grid->addWidget(controls_->snapshot(), 1, 1);
  grid->addWidget(new QLabel(newFirmware ? tr("Speed") : tr("Circle config")), 1, 2);
  auto* speedRow = new QHBoxLayout;
  speedRow->addWidget(controls_->speed(), 1);
  speedRow->addWidget(controls_->userSpeed());
  speedRow->addWidget(controls_->userSpeedUnit());
  controls_->userSpeed()->setMaximumWidth(60);
  grid->addLayout(speedRow, 1, 3);
  grid->addWidget(new QLabel(tr("Circle Time")), 1, 4);
  grid->addWidget(controls_->circleTime(), 1, 5);
  auto* noLimit = new QLabel(tr("(Input 0 Means No Limitation)"));
  noLimit->setObjectName("noLimitation");
  noLimit->setVisible(!newFirmware);
  grid->addWidget(noLimit, 2, 4, 1, 2);
  sameAltitude_ = new QCheckBox(tr("Use Same ALT to All"));
  sameAltitude_->setObjectName("sameAltitude");
  grid->addWidget(sameAltitude_, 2, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  grid->setColumnStretch(5, 1);

  buttons_ = new QHBoxLayout;
  // Buttons are added left to right in the order made; with auto-default off, Enter presses none
  // of them.
  auto addButton = [this](const QString& text, auto slot) {
    auto* button = new QPushButton(text);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, slot);
    buttons_->addWidget(button);
    return button;
  };
  delete_ = addButton(tr("Delete"), [this] { deleteSelected(); });
  moveUp_ = addButton(tr("Move Up"), [this] { move(true); });
  moveDown_ = addButton(tr("Move Down"), [this] { move(false); });
  addButton(tr("Load"), [this] { load(); });
  addButton(tr("Save"), [this] { save(); });
  upload_ = addButton(tr("Upload"), [this] {
    // Without an upload link the button does nothing.
    if (links_.upload) links_.upload();
  });
  // Pattern Waypoints is offered only with a dialogs link, because runPatternWaypoints shows its
  // messages through it.
  if (links_.dialogs) addButton(tr("Pattern Waypoints"), [this] { makePattern(); })->setObjectName("patternWaypoints");
  buttons_->addStretch(1);
  // Ok comes last; addButton inserts any later button just before it.
  ok_ = addButton(tr("Ok"), [this] { accept(); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_, 1);
  layout->addWidget(firmwareLine);
  layout->addLayout(grid);
  layout->addWidget(controls_->refusalLine());
  layout->addLayout(buttons_);
}

void WaypointTableEditor::refill() {
  model_->refill();
  // An empty path selects nothing, so rowSelected is called directly to disable the controls.
  if (!path_.empty())
    selectRow(0);
  else
    rowSelected();
  refreshButtons();
}

std::optional<size_t> WaypointTableEditor::selectedRow() const {
  const QModelIndexList rows = table_->selectionModel()->selectedRows();
  // A selected row at or past the end of the path counts as no selection.
  if (rows.isEmpty() || size_t(rows.first().row()) >= path_.size()) return std::nullopt;
  return size_t(rows.first().row());
}

void WaypointTableEditor::selectRow(size_t row) {
  table_->selectRow(int(row));
  // scrollTo keeps the selected row in view on a long path.
  table_->scrollTo(model_->index(int(row), 0));
}

uint8_t WaypointTableEditor::speedCode() const {
  return controls_->speedCode();
}

void WaypointTableEditor::setSpeedCode(uint8_t code) {
  controls_->showSpeedCode(code);
}

int32_t WaypointTableEditor::snapshotMode() const {
  return controls_->snapshotMode();
}

void WaypointTableEditor::addButton(QAbstractButton* button) {
  // A later button goes just before Ok, so Ok stays at the end of the row.
  buttons_->insertWidget(buttons_->indexOf(ok_), button);
}

void WaypointTableEditor::makePattern() {
  // The pattern's start point gets the snapshot mode the controls show now.
  const std::optional<uint8_t> speed = runPatternWaypoints(this, path_, *links_.dialogs, snapshotMode(), map_);
  if (!speed) return;
  // The pattern's speed becomes the editor's; the refill shows it with the first row.
  setSpeedCode(*speed);
  refill();
}

void WaypointTableEditor::done(int result) {
  // The path changed under the map's feet while the editor was open.
  redrawSkyway(map_, path_);
  QDialog::done(result);
}

bool WaypointTableEditor::eventFilter(QObject* watched, QEvent* event) {
  // The widths depend on the table's current width, which is known only once the table is shown or
  // resized.
  if (watched == table_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) fitColumns();
  return QDialog::eventFilter(watched, event);
}

void WaypointTableEditor::fitColumns() {
  // The client width leaves out the frame on both sides; the scroll bar's width is passed on to
  // columnWidths.
  const int client = table_->width() - 2 * table_->frameWidth();
  const int scrollBar = table_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table_);
  const auto widths = columnWidths(client, scrollBar);
  for (int c = 0; c < kWaypointColumns; ++c) table_->setColumnWidth(c, widths[size_t(c)]);
}

void WaypointTableEditor::rowSelected() {
  const std::optional<size_t> row = selectedRow();
  // With no selected row the controls are disabled but keep showing the last point.
  controls_->setEditable(row.has_value());
  if (row) controls_->showPoint(path_[*row]);
}

void WaypointTableEditor::entered(const FieldValue& value) {
  const std::optional<size_t> row = selectedRow();
  if (!row) return;
  // While the box is ticked, applyField is told to apply the value to all points, and all rows are
  // refreshed instead of one.
  const bool toAll = sameAltitude_->isChecked();
  // A value that applyField turns down leaves the table as it is.
  if (!applyField(path_, *row, value, toAll)) return;
  if (toAll)
    model_->refreshRows(0, model_->rowCount() - 1);
  else
    model_->refreshRows(int(*row), int(*row));
}

void WaypointTableEditor::deleteSelected() {
  const std::optional<size_t> row = selectedRow();
  if (!row) return;
  // deletePoint gives the row to select next; with none, rowSelected disables the controls.
  const std::optional<size_t> next = deletePoint(path_, *row);
  model_->refill();
  if (next)
    selectRow(*next);
  else
    rowSelected();
  refreshButtons();
}

void WaypointTableEditor::move(bool up) {
  const std::optional<size_t> row = selectedRow();
  if (!row) return;
  const size_t to = up ? moveUp(path_, *row) : moveDown(path_, *row);
  // A point already at the end it is moved toward stays in place, and nothing is refreshed.
  if (to == *row) return;
  // Only the rows between the old and new place change; for example, moving row 4 up to row 3
  // refreshes rows 3 and 4.
  model_->refreshRows(int(std::min(to, *row)), int(std::max(to, *row)));
  selectRow(to);
}

void WaypointTableEditor::load() {
  // Without a file chooser the name is empty, which chosenPathFile turns into none.
  const QString file = links_.choosePathFile ? links_.choosePathFile(false) : QString();
  // The table is refilled after every load, even when the chooser was cancelled.
  current_.load(chosenPathFile(file));
  refill();
}

void WaypointTableEditor::save() {
  const QString file = links_.choosePathFile ? links_.choosePathFile(true) : QString();
  current_.saveAs(chosenPathFile(file));
}

void WaypointTableEditor::refreshButtons() {
  const bool points = !path_.empty();
  // With no points, Delete, both Move buttons and Upload are all disabled.
  for (QPushButton* button : {delete_, moveUp_, moveDown_, upload_}) button->setEnabled(points);
}

}  // namespace tarsel
