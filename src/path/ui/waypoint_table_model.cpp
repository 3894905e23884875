/*
 * A Qt table model over the SkywayPath it holds by reference. Row counts come straight from the
 * path, and each cell's text is built by cellText only when a view asks for it, so the model keeps
 * no copy and no cache. Because it does not watch the path, the editor must call refill after the
 * path changes length or order, and refreshRows after points change in place.
 */
#include "path/ui/waypoint_table_model.h"

#include "base/text_catalogue.h"
#include "path/waypoint_fields.h"

namespace tarsel {

WaypointTableModel::WaypointTableModel(const SkywayPath& path, bool newFirmware, QObject* parent)
    : QAbstractTableModel(parent), path_(path), newFirmware_(newFirmware) {}

int WaypointTableModel::rowCount(const QModelIndex& parent) const {
  // The table is flat, so a valid parent (a child index) has no rows.
  return parent.isValid() ? 0 : int(path_.size());
}

int WaypointTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kWaypointColumns;
}

QVariant WaypointTableModel::data(const QModelIndex& index, int role) const {
  // An index past the path's end gives no data instead of reading outside the path.
  if (!index.isValid() || size_t(index.row()) >= path_.size()) return {};
  if (role == Qt::DisplayRole)
    return QString::fromStdString(
        cellText(path_[size_t(index.row())], size_t(index.row()), index.column(), newFirmware_));
  return {};
}

QVariant WaypointTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  // Only the horizontal header has titles, and they pass through lookUpText; row numbers come from
  // column 0's "#01" text.
  return QString::fromStdString(lookUpText("Waypoint", columnTitle(section, newFirmware_)));
}

void WaypointTableModel::refill() {
  // An empty begin/end pair is enough: since the model holds nothing of its own, views query every
  // row again afterwards.
  beginResetModel();
  endResetModel();
}

void WaypointTableModel::refreshRows(int first, int last) {
  // A reversed or out-of-range span emits nothing; for example, refreshRows(2, 1) or
  // refreshRows(0, 5) on a three-row path.
  if (first > last || first < 0 || last >= rowCount()) return;
  emit dataChanged(index(first, 0), index(last, kWaypointColumns - 1), {Qt::DisplayRole});
}

}  // namespace tarsel
