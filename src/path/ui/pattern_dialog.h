#pragma once

#include <QDialog>
#include <cstdint>
#include <optional>

#include "base/dialogs.h"
#include "map/map_page.h"
#include "path/pattern_checks.h"
#include "path/skyway_path.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tarsel {

// "Generate Flight pattern": the operator picks the four corners from the path
// and sets the pattern's boxes. "Make" runs the checks (a refusal is shown and
// the dialog stays open) and, when the new path would be too long for the AP or
// the sweep would stop short of SPT1, asks first; it closes with Accepted only
// then. The path is not changed here: the caller applies plan().
class PatternDialog : public QDialog {
  Q_OBJECT
 public:
  PatternDialog(const SkywayPath& path, Dialogs& dialogs, QWidget* parent = nullptr);

  // After exec() == Accepted: the corners and settings, the speed code among them.
  const PatternPlan& plan() const { return plan_; }
  // The boxes and corners as they stand.
  PatternForm form() const;
  // The line that tells what "Make" will produce ("90 points, 22 legs"), empty
  // while the form would be refused.
  QString summary() const;

 private:
  enum Corner { Lpt1, Lpt2, Spt1, Spt2 };
  void assignFrom(int row);    // "LPT1": four corners from one row on
  void assign(Corner corner);  // "LPT2", "SPT1", "SPT2": the selected row alone
  int selectedRow() const;     // -1 when none is selected
  void setCorner(Corner corner, std::optional<size_t> index);
  void refresh();
  void make();

  const SkywayPath& path_;
  Dialogs& dialogs_;
  PatternPlan plan_;
  std::optional<PatternCorner> corners_[4];

  QTableWidget* list_;
  QLineEdit* cornerBoxes_[4];
  QLineEdit* delay_;
  QLineEdit* interval_;
  QComboBox* speed_;
  QLineEdit* userSpeed_;
  QLineEdit* altitude_;
  QLabel* summary_;
};

// The waypoint editor's "Pattern Waypoints": runs the dialog over path and, after
// Make, puts the pattern in place of its corners (its start point with the
// editor's snapshot mode) and redraws the path on the map once. Returns the
// pattern's speed code, which becomes the editor's speed setting; none when the
// dialog was cancelled (nothing changed). The editor then refills its table.
std::optional<uint8_t> runPatternWaypoints(QWidget* parent, SkywayPath& path, Dialogs& dialogs,
                                           int32_t startSnapshotMode, MapPage& map);

}  // namespace tarsel
