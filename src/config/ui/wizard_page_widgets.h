#pragma once

#include <QWizardPage>
#include <functional>
#include <optional>
#include <span>

#include "config/reply_session.h"
#include "config/ui/parameter_links.h"
#include "config/wizard_pages.h"
#include "link/aircraft_state.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace tarsel {

class ReplyLink;

// What every page of the installation wizard shares: the wizard buttons it
// allows (Back, Next, Finish flags), which the sheet applies. Next and Finish
// follow through isComplete; Back the sheet sets after each change.
class WizardPageBase : public QWizardPage {
  Q_OBJECT
 public:
  explicit WizardPageBase(WizardPage page, QWidget* parent = nullptr);

  WizardPage page() const { return page_; }
  int buttons() const { return buttons_; }
  void setButtons(int flags);
  bool isComplete() const override;

  // Becoming the active page: its buttons on activation, and its own work.
  virtual void activated();
  // A status record for this page.
  virtual void feedState(const AircraftState&) {}

 signals:
  void buttonsChanged();

 protected:
  // A paragraph of instructions at the top of the page.
  QLabel* addInstructions(const QString& text);

 private:
  WizardPage page_;
  int buttons_ = 0;
};

// Start page: waits for the first record from the AP.
class CPageWizardCom : public WizardPageBase {
  Q_OBJECT
 public:
  explicit CPageWizardCom(QWidget* parent = nullptr);
  void activated() override;
  void feedState(const AircraftState& s) override;
  QString text() const;

 private:
  void show(const StartPageView& view);
  QLabel* text_ = nullptr;
};

// Transmitter page: the stick channels and the throttle against their centres.
class CPageWizardVoltage : public WizardPageBase {
  Q_OBJECT
 public:
  explicit CPageWizardVoltage(std::function<void()> adjustTransmitter, QWidget* parent = nullptr);
  void feedState(const AircraftState& s) override;

  QPushButton* adjustButton() const { return adjust_; }
  QLabel* channel(int i) const { return channels_[i]; }
  QLabel* throttle() const { return throttle_; }
  QProgressBar* gauge() const { return gauge_; }
  WizardColour gaugeColour() const { return gaugeColour_; }

 private:
  QPushButton* adjust_ = nullptr;
  QLabel* channels_[3] = {};
  QLabel* throttle_ = nullptr;
  QProgressBar* gauge_ = nullptr;
  WizardColour gaugeColour_ = WizardColour::Default;
};

// The flight status list of the mode channel and ESC pages.
QListWidget* makeFlightStatusList(QWidget* parent);

// Mode channel page: the flight status the CH5/CH6 switches select.
class CPageWizardTuoJi : public WizardPageBase {
  Q_OBJECT
 public:
  explicit CPageWizardTuoJi(QWidget* parent = nullptr);
  void feedState(const AircraftState& s) override;
  QListWidget* statusList() const { return list_; }

 private:
  QListWidget* list_ = nullptr;
};

// ESC page: the flight status, the throttle, and the settings state's button.
class CPageWizardSan : public WizardPageBase {
  Q_OBJECT
 public:
  CPageWizardSan(std::function<bool(std::span<const uint8_t>)> send, QWidget* parent = nullptr);
  void feedState(const AircraftState& s) override;
  QListWidget* statusList() const { return list_; }
  QLabel* throttle() const { return throttle_; }
  QPushButton* setupButton() const { return setup_; }

 private:
  std::function<bool(std::span<const uint8_t>)> send_;
  QListWidget* list_ = nullptr;
  QLabel* throttle_ = nullptr;
  QPushButton* setup_ = nullptr;
};

// Craft page: the AP's set read on activation; aircraft type, cells and
// declination written back five times and read back to verify.
class CPageWizardYouMen : public WizardPageBase {
  Q_OBJECT
 public:
  explicit CPageWizardYouMen(ParameterLinks links, QWidget* parent = nullptr);
  ~CPageWizardYouMen() override;
  void activated() override;

  void get();
  void send();

  const CraftPageState& state() const { return state_; }
  bool busy() const { return session_.busy(); }
  CraftFields fields() const;
  void setFields(const CraftFields& fields);
  QLineEdit* declinationEdit() const { return declination_; }
  QLineEdit* cellEdit() const { return cells_; }
  QComboBox* typeBox() const { return type_; }
  QPushButton* getButton() const { return get_; }
  QPushButton* sendButton() const { return send_; }
  QString statusText() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void onReply(std::span<const uint8_t> frame);
  void tick();
  void finished(const ExchangeResult& result);
  void showStored();
  void updateButtons();

  ParameterLinks links_;
  ReplySession session_;
  ReplyLink* link_ = nullptr;
  CraftPageState state_;
  std::optional<ParameterSet> sent_;
  QLineEdit* declination_ = nullptr;
  QLineEdit* cells_ = nullptr;
  QComboBox* type_ = nullptr;
  QPushButton* get_ = nullptr;
  QPushButton* send_ = nullptr;
  QLabel* status_ = nullptr;
};

// Mounting page: the attitude the IMU reports while the aircraft stands.
class CPageWizardSavePara : public WizardPageBase {
  Q_OBJECT
 public:
  explicit CPageWizardSavePara(QWidget* parent = nullptr);
  void feedState(const AircraftState& s) override;
  QLineEdit* attitude() const { return attitude_; }

 private:
  QLineEdit* attitude_ = nullptr;
};

// Finish page: what is left to do before flying.
class CPageWizardMap : public WizardPageBase {
  Q_OBJECT
 public:
  explicit CPageWizardMap(QWidget* parent = nullptr);
};

}  // namespace tarsel
