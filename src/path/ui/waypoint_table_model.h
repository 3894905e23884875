#pragma once

#include <QAbstractTableModel>

#include "path/skyway_path.h"

namespace tarsel {

// The table editor's view of the current path: one row per point, the seven
// columns with their titles and texts, worked out only for the rows on screen,
// so that a path of any length fills at once.
class WaypointTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  WaypointTableModel(const SkywayPath& path, bool newFirmware, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // The path changed as a whole (loaded, a point deleted).
  void refill();
  // These rows' points changed in place.
  void refreshRows(int first, int last);

 private:
  const SkywayPath& path_;
  bool newFirmware_;
};

}  // namespace tarsel
