/*
 * Builds the seven-page installation wizard and forwards records and button state to its pages.
 * Page ids are the array indexes, which the accessors reach through WizardPage values. Each page
 * change calls the page's activated() and then sets Back from the page's flags; a page's later
 * buttonsChanged does the same only while it is current. running_ is set by start() and cleared by
 * done(), and feedState uses it to decide whether any page gets a record.
 */
#include "config/ui/sheet_wizard.h"

#include <QAbstractButton>

#include "config/ui/wizard_page_widgets.h"

namespace tarsel {

CSheetWizard::CSheetWizard(WizardLinks links, QWidget* parent) : QWizard(parent) {
  setObjectName("installationWizard");
  setWindowTitle(tr("Installation Guide"));
  setWizardStyle(QWizard::ClassicStyle);
  // The wizard's own buttons: Back and Next are the pages' to decide.
  setOption(QWizard::NoBackButtonOnStartPage, false);
  setOption(QWizard::NoCancelButton, false);
  // The ESC page only needs the sender; the craft page takes the whole parameter links.
  const auto send = links.parameters.send;
  pages_ = {new CPageWizardCom(this),
            new CPageWizardVoltage(std::move(links.adjustTransmitter), this),
            new CPageWizardTuoJi(this),
            new CPageWizardSan(send, this),
            new CPageWizardYouMen(links.parameters, this),
            new CPageWizardSavePara(this),
            new CPageWizardMap(this)};
  // setPage(i, ...) makes each page's id equal its array index, which currentId() and the
  // accessors rely on.
  for (int i = 0; i < kWizardPageCount; ++i) {
    setPage(i, pages_[size_t(i)]);
    // After the wizard's own handling of completeChanged, which enables Back again.
    connect(pages_[size_t(i)], &WizardPageBase::buttonsChanged, this, [this, i] {
      // Pages that are not current leave Back alone.
      if (currentId() == i) applyBack();
    });
  }
  setStartId(0);
  connect(this, &QWizard::currentIdChanged, this, &CSheetWizard::pageChanged);
  resize(560, 420);
}

CSheetWizard::~CSheetWizard() = default;

int CSheetWizard::run() {
  start();
  return exec();
}

void CSheetWizard::start() {
  running_ = true;
  // Back to the first page, which activates it as any page change does.
  restart();
}

void CSheetWizard::done(int result) {
  running_ = false;
  QWizard::done(result);
}

void CSheetWizard::feedState(const AircraftState& record, bool fromLink) {
  // wizardStateTarget picks which page, if any, gets the record; with no target the record is
  // dropped.
  const auto target = wizardStateTarget(running_, currentId(), record, fromLink);
  if (target) pages_[size_t(*target)]->feedState(record);
}

int CSheetWizard::buttons() const {
  const int id = currentId();
  // Before the wizard has a current page, currentId() is -1 and no flags are reported.
  return id >= 0 && id < kWizardPageCount ? pages_[size_t(id)]->buttons() : 0;
}

void CSheetWizard::pageChanged(int id) {
  if (id < 0 || id >= kWizardPageCount) return;
  pages_[size_t(id)]->activated();
  applyBack();
}

void CSheetWizard::applyBack() {
  // Back is enabled only when the page's flags include kWizardBack, overriding the wizard's own
  // choice.
  if (QAbstractButton* back = button(QWizard::BackButton)) back->setEnabled((buttons() & kWizardBack) != 0);
}

CPageWizardCom* CSheetWizard::startPage() const {
  return static_cast<CPageWizardCom*>(pages_[size_t(WizardPage::Start)]);
}
CPageWizardVoltage* CSheetWizard::transmitterPage() const {
  return static_cast<CPageWizardVoltage*>(pages_[size_t(WizardPage::Transmitter)]);
}
CPageWizardTuoJi* CSheetWizard::modeChannelPage() const {
  return static_cast<CPageWizardTuoJi*>(pages_[size_t(WizardPage::ModeChannel)]);
}
CPageWizardSan* CSheetWizard::escPage() const {
  return static_cast<CPageWizardSan*>(pages_[size_t(WizardPage::Esc)]);
}
CPageWizardYouMen* CSheetWizard::craftPage() const {
  return static_cast<CPageWizardYouMen*>(pages_[size_t(WizardPage::Craft)]);
}
CPageWizardSavePara* CSheetWizard::mountingPage() const {
  return static_cast<CPageWizardSavePara*>(pages_[size_t(WizardPage::Mounting)]);
}

}  // namespace tarsel
