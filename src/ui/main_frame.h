#pragma once

#include <QMainWindow>

#include "app/startup_settings.h"

namespace tarsel {

class Station;

inline constexpr const char* kMainWindowTitle = "Verra GCS for Multi-Rotor";

// The station's single top-level window.
class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  explicit CMainFrame(Station& station, QWidget* parent = nullptr);
  // Writes the placement that makes every later start maximised.
  ~CMainFrame() override;

  // Shows the window where "Options"/"Position" put it.
  void showPlaced(const WindowPlacement& placement);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  Station& station_;
};

}  // namespace tarsel
