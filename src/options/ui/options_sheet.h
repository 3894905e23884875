#pragma once

#include <QDialog>
#include <functional>

#include "base/dialogs.h"
#include "link/serial/comm_config.h"
#include "options/options_values.h"

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace tarsel {

// "Options": the modal sheet of "Tools(&T)", created for each use, with the
// pages "COM port Settings", "parameter settings" and "WiFi Settings". OK and
// Apply check every page before anything is written; at the first refused
// field its page comes forward, the message is shown and the field keeps the
// focus with its text selected. Otherwise every page is written at once and
// the caller's applied() makes the new values take effect. Cancel writes
// nothing; a confirmed "Config" has already stored its line settings.
class OptionsSheet : public QDialog {
  Q_OBJECT
 public:
  struct Services {
    Profile& profile;
    const PortSource& ports;
    SerialLineCapabilities lineCapabilities;
    // Where refusals are shown; message boxes over the sheet when null.
    Dialogs* dialogs = nullptr;
    // After every successful write.
    std::function<void()> applied;
  };
  explicit OptionsSheet(Services services, QWidget* parent = nullptr);

  QTabWidget* tabs() const { return tabs_; }
  QDialogButtonBox* buttons() const { return buttons_; }
  QComboBox* portBox() const { return portBox_; }
  QPushButton* configButton() const { return config_; }
  QLineEdit* waypointEdit(WaypointOptions::Field field) const;
  QLineEdit* wifiEdit(WifiOptions::Field field) const;

  // OK and Apply: false when a field was refused or the file not written.
  bool applyPages();
  void accept() override;

 private:
  QWidget* buildComPage();
  QWidget* buildWaypointPage();
  QWidget* buildWifiPage();
  QWidget* firstField(int page) const;
  QWidget* field(const OptionsValues::Problem& problem) const;
  void showMessage(const QString& text, MessageIcon icon);
  void openLineSettings();

  Services services_;
  OptionsValues values_;
  QTabWidget* tabs_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
  QComboBox* portBox_ = nullptr;
  QPushButton* config_ = nullptr;
  QLineEdit* altitude_ = nullptr;
  QLineEdit* altitudeGps_ = nullptr;
  QLineEdit* wifiPeer_ = nullptr;
  QLineEdit* wifiLocalPort_ = nullptr;
};

}  // namespace tarsel
