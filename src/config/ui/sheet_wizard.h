#pragma once

#include <QWizard>
#include <array>
#include <functional>

#include "config/ui/parameter_links.h"
#include "config/wizard_pages.h"
#include "link/aircraft_state.h"

namespace tarsel {

class WizardPageBase;
class CPageWizardCom;
class CPageWizardVoltage;
class CPageWizardTuoJi;
class CPageWizardSan;
class CPageWizardYouMen;
class CPageWizardSavePara;
class CPageWizardMap;

// What the wizard needs of the station: the parameter links (replies, the
// operator's answers, the sender) and the Settings menu's own "Adjust
// Transmitter" operation, which the transmitter page runs.
struct WizardLinks {
  ParameterLinks parameters;
  std::function<void()> adjustTransmitter;
};

// "Installation Guide(&I)": seven pages on live telemetry. Made once with the
// main frame and run again from its first page by each menu command; its
// running flag is set only while it is on screen, and only then do records and
// parameter replies reach its pages.
class CSheetWizard : public QWizard {
  Q_OBJECT
 public:
  explicit CSheetWizard(WizardLinks links, QWidget* parent = nullptr);
  ~CSheetWizard() override;

  // From the first page, modally; returns when Cancel or Finish closed it.
  int run();
  // The same without waiting (tests): the running flag is set until it closes.
  void start();
  bool running() const { return running_; }

  // The per-record handler's first step: a record for the active page.
  void feedState(const AircraftState& record, bool fromLink);

  // The active page's wizard button flags (Back 1, Next 2, Finish 4).
  int buttons() const;
  WizardPageBase* wizardPage(WizardPage page) const { return pages_[size_t(page)]; }
  CPageWizardCom* startPage() const;
  CPageWizardVoltage* transmitterPage() const;
  CPageWizardTuoJi* modeChannelPage() const;
  CPageWizardSan* escPage() const;
  CPageWizardYouMen* craftPage() const;
  CPageWizardSavePara* mountingPage() const;

  void done(int result) override;

 private:
  void pageChanged(int id);
  void applyBack();

  std::array<WizardPageBase*, kWizardPageCount> pages_{};
  bool running_ = false;
};

}  // namespace tarsel
