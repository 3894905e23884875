#pragma once

#include <QObject>

class QWidget;

namespace tarsel {

// The main window's keyboard shortcuts, seen before any widget of the window
// gets the key: Ctrl+Z and Ctrl+Y undo and redo path edits, Alt moves the focus
// to the target waypoint field, Tab toggles the flight data bar and "C" centres
// the map on the aircraft. Keys typed in other windows (dialogs) are left alone.
class KeyShortcuts : public QObject {
  Q_OBJECT
 public:
  explicit KeyShortcuts(QWidget* window);

 signals:
  void undo();
  void redo();
  void altPressed();
  void toggleFlightData();
  void focusAircraft();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
};

}  // namespace tarsel
