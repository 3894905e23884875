/*
 * Builds the wizard's pages on a common base that keeps each page's button flags, and fills their
 * readouts from views computed elsewhere. The wizard calls activated() when a page becomes current
 * and feedState() with each record meant for it; a page turns the record into a view, shows its
 * texts and colours, and passes the view's flags to setButtons, which tells the wizard through
 * completeChanged and buttonsChanged. The ESC page sends the setup code directly. The craft page
 * runs its own ReplySession and ReplyLink, reads the parameters whenever it is activated and
 * writes a few fields back with verification.
 */
#include "config/ui/wizard_page_widgets.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "base/dialogs.h"
#include "config/ui/reply_link.h"
#include "link/frames/command_decoder.h"
#include "link/state_readouts.h"

namespace tarsel {
namespace {


// Solid backgrounds with black text, as the flight data panel colours its readouts.
QString colourStyle(WizardColour colour) {
  // Each colour gives a full style sheet; Default gives an empty one, which drops any earlier
  // colour.
  switch (colour) {
    case WizardColour::Red:
      return "background-color: rgb(255, 0, 0); color: black;";
    case WizardColour::Green:
      return "background-color: rgb(0, 255, 0); color: black;";
    case WizardColour::Yellow:
      return "background-color: rgb(255, 255, 0); color: black;";
    case WizardColour::Default:
      break;
  }
  return {};
}

void showReading(QLabel* label, const std::string& text, WizardColour colour) {
  const QString t = QString::fromStdString(text), style = colourStyle(colour);
  // Text and style are set only when they change, so a record that repeats the same reading leaves
  // the label untouched.
  if (label->text() != t) label->setText(t);
  if (label->styleSheet() != style) label->setStyleSheet(style);
}

QLabel* readout(QWidget* parent, const char* objectName) {
  auto* label = new QLabel(parent);
  label->setObjectName(objectName);
  label->setAlignment(Qt::AlignCenter);
  label->setMinimumWidth(70);
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  return label;
}

void selectStatus(QListWidget* list, int entry) {
  // Setting the row that is already current is skipped.
  if (list->currentRow() == entry) return;
  if (entry < 0) {
    // A negative entry means no status: the current row is cleared and so is any selection.
    list->setCurrentRow(-1);
    list->clearSelection();
  } else {
    list->setCurrentRow(entry);
  }
}

size_t aircraftTypeField() {
  // The codec's field table is assumed to contain an "Aircraft Type" field.
  return *findParameterField("Aircraft Type");
}

}  // namespace

// ---- WizardPageBase -----------------------------------------------------------

WizardPageBase::WizardPageBase(WizardPage page, QWidget* parent) : QWizardPage(parent), page_(page) {
  // The title is looked up from the caption table by the page's index.
  setTitle(QString::fromStdString(lookUpText(kWizardCaptionContext, kWizardCaptions[size_t(page)])));
  // Every page starts with a vertical layout that the subclasses append to through layout().
  new QVBoxLayout(this);
}

void WizardPageBase::setButtons(int flags) {
  // Unchanged flags emit nothing, so feeding the same view each record does not make the wizard
  // re-check the page.
  if (flags == buttons_) return;
  buttons_ = flags;
  // completeChanged makes QWizard re-read isComplete and set Next and Finish; buttonsChanged lets
  // the wizard set Back afterwards.
  emit completeChanged();
  emit buttonsChanged();
}

bool WizardPageBase::isComplete() const {
  // Complete when Next or Finish is allowed; with Back 1, Next 2 and Finish 4, flags 1 give false
  // and flags 3 give true.
  return (buttons_ & (kWizardNext | kWizardFinish)) != 0;
}

void WizardPageBase::activated() {
  setButtons(wizardButtonsOnActivation(page_));
}

QLabel* WizardPageBase::addInstructions(const QString& text) {
  auto* label = new QLabel(text, this);
  label->setObjectName("instructions");
  label->setWordWrap(true);
  layout()->addWidget(label);
  return label;
}

// ---- Start page -----------------------------------------------------------------

CPageWizardCom::CPageWizardCom(QWidget* parent) : WizardPageBase(WizardPage::Start, parent) {
  addInstructions(
      tr("Power the AP and open its data connection from the File menu (serial port or WiFi) before you "
         "begin. The wizard checks the link, the transmitter, the mode switches and fail-safe, the ESCs, the "
         "craft's parameters and the mounting of the IMU and GPS."));
  text_ = new QLabel(this);
  text_->setObjectName("connectionText");
  layout()->addWidget(text_);
  static_cast<QVBoxLayout*>(layout())->addStretch();
  // Until a record arrives, the page shows the view for no link.
  show(startPageView(false));
}

void CPageWizardCom::activated() {
  WizardPageBase::activated();
  // Each visit starts again from the no-link view; the first record then switches it to the linked
  // view.
  show(startPageView(false));
}

void CPageWizardCom::feedState(const AircraftState&) {
  show(startPageView(true));
}

void CPageWizardCom::show(const StartPageView& view) {
  text_->setText(QString::fromStdString(view.text));
  setButtons(view.buttons);
}

QString CPageWizardCom::text() const {
  return text_->text();
}

// ---- Transmitter page -----------------------------------------------------------

CPageWizardVoltage::CPageWizardVoltage(std::function<void()> adjustTransmitter, QWidget* parent)
    : WizardPageBase(WizardPage::Transmitter, parent) {
  addInstructions(
      tr("1. Switch the transmitter on, centre both sticks and pull the throttle fully down.\n"
         "2. Press \"Adjust Transmitter\" and answer Yes, then move both sticks to the end of their travel in "
         "every direction for a few seconds.\n"
         "3. Let the sticks rest: every channel must read \"中位\" and the throttle 7 before Next is enabled "
         "again."));
  adjust_ = new QPushButton(tr("Adjust Transmitter"), this);
  adjust_->setObjectName("adjustTransmitter");
  adjust_->setAutoDefault(false);
  // The operation is moved into the lambda, and an empty one makes the button do nothing.
  connect(adjust_, &QPushButton::clicked, this, [run = std::move(adjustTransmitter)] {
    if (run) run();
  });
  auto* row = new QHBoxLayout;
  row->addWidget(adjust_);
  row->addStretch();
  static_cast<QVBoxLayout*>(layout())->addLayout(row);

  auto* grid = new QGridLayout;
  const QString names[3] = {tr("Rudder"), tr("Elevator"), tr("Aileron")};
  const char* objectNames[3] = {"rudder", "elevator", "aileron"};
  // The three stick channels fill grid columns 0 to 2, header above readout; the throttle takes
  // column 3.
  for (int i = 0; i < 3; ++i) {
    grid->addWidget(new QLabel(names[i], this), 0, i);
    channels_[i] = readout(this, objectNames[i]);
    grid->addWidget(channels_[i], 1, i);
  }
  grid->addWidget(new QLabel(tr("Throttle"), this), 0, 3);
  throttle_ = readout(this, "throttle");
  grid->addWidget(throttle_, 1, 3);
  static_cast<QVBoxLayout*>(layout())->addLayout(grid);
  gauge_ = new QProgressBar(this);
  gauge_->setObjectName("throttleGauge");
  // The gauge takes the view's gauge value on a scale of 0 to 100.
  gauge_->setRange(0, 100);
  gauge_->setValue(0);
  gauge_->setTextVisible(false);
  layout()->addWidget(gauge_);
  static_cast<QVBoxLayout*>(layout())->addStretch();
}

void CPageWizardVoltage::feedState(const AircraftState& s) {
  const TransmitterView v = transmitterView(s);
  for (int i = 0; i < 3; ++i) showReading(channels_[i], v.channels[i].text, v.channels[i].colour);
  showReading(throttle_, v.throttleText, WizardColour::Default);
  gauge_->setValue(v.gauge);
  // The gauge's style changes only when the colour does; gaugeColour_ holds the last one applied.
  if (v.gaugeColour != gaugeColour_) {
    gaugeColour_ = v.gaugeColour;
    QString chunk = colourStyle(v.gaugeColour);
    // The text colour is dropped from the chunk style, leaving only its background; the Default
    // colour gives an empty chunk rule.
    chunk.replace("; color: black;", ";");
    gauge_->setStyleSheet("QProgressBar::chunk { " + chunk + " }");
  }
  setButtons(v.buttons);
}

// ---- Mode channel page ----------------------------------------------------------

QListWidget* makeFlightStatusList(QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setObjectName("flightStatus");
  // Rows follow kFlightModeNames, so the index a view reports is the row to select.
  for (std::string_view name : kFlightModeNames)
    list->addItem(QString::fromStdString(lookUpText(kFlightModeContext, name.data())));
  // It shows what the AP reports; the operator does not choose from it.
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setFocusPolicy(Qt::NoFocus);
  // Mouse events pass through the list, so only selectStatus changes its row.
  list->setAttribute(Qt::WA_TransparentForMouseEvents);
  list->setCurrentRow(-1);
  return list;
}

CPageWizardTuoJi::CPageWizardTuoJi(QWidget* parent) : WizardPageBase(WizardPage::ModeChannel, parent) {
  addInstructions(
      tr("1. Move the CH5 and CH6 switches through each of their positions and check that the flight status "
         "below follows them.\n"
         "2. Set the transmitter's fail-safe: CH5 = position 3, CH6 = position 3, throttle near the middle.\n"
         "3. Switch the transmitter off for a moment and check that the status shows the fail-safe."));
  list_ = makeFlightStatusList(this);
  layout()->addWidget(list_);
}

void CPageWizardTuoJi::feedState(const AircraftState& s) {
  selectStatus(list_, wizardFlightStatus(s));
}

// ---- ESC page -------------------------------------------------------------------

CPageWizardSan::CPageWizardSan(std::function<bool(std::span<const uint8_t>)> send, QWidget* parent)
    : WizardPageBase(WizardPage::Esc, parent), send_(std::move(send)) {
  addInstructions(
      tr("Remove the propellers first.\n"
         "1. Press \"Init Setup\": the AP enters the settings state.\n"
         "2. Push the throttle fully up, connect the flight battery and wait for the ESCs' tones.\n"
         "3. Pull the throttle fully down and wait for the confirming tones.\n"
         "4. Press \"Quit Init Setup\" to leave the settings state."));
  auto* row = new QHBoxLayout;
  list_ = makeFlightStatusList(this);
  row->addWidget(list_);
  auto* side = new QVBoxLayout;
  side->addWidget(new QLabel(tr("Throttle"), this));
  throttle_ = readout(this, "throttle");
  side->addWidget(throttle_);
  // The button starts with the text the view gives for an empty state.
  setup_ = new QPushButton(QString::fromStdString(escView(AircraftState{}).buttonText), this);
  setup_->setObjectName("initSetup");
  setup_->setAutoDefault(false);
  // The one code enters the settings state and leaves it; the text only says which it will do.
  connect(setup_, &QPushButton::clicked, this, [this] {
    // Nothing is sent when no sender was given.
    if (send_) send_(plainCommand(kEscSetupCode));
  });
  side->addWidget(setup_);
  side->addStretch();
  row->addLayout(side);
  static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void CPageWizardSan::feedState(const AircraftState& s) {
  const EscView v = escView(s);
  selectStatus(list_, v.flightStatus);
  showReading(throttle_, v.throttleText, WizardColour::Default);
  const QString text = QString::fromStdString(v.buttonText);
  // The button text is replaced only when the view's wording changes.
  if (setup_->text() != text) setup_->setText(text);
}

// ---- Craft page -----------------------------------------------------------------

CPageWizardYouMen::CPageWizardYouMen(ParameterLinks links, QWidget* parent)
    : WizardPageBase(WizardPage::Craft, parent),
      links_(std::move(links)),
      session_(plainCommand(kParameterReadCode), links_.send) {
  addInstructions(
      tr("The AP's parameters are read when this page opens. Choose the aircraft type, enter the battery's "
         "cell count and the magnetic declination of the flying site, then press Send: the AP reads the "
         "values back so that you can see they were taken."));
  auto* form = new QFormLayout;
  type_ = new QComboBox(this);
  type_->setObjectName("aircraftType");
  // The type list takes its entries from the codec's "Aircraft Type" field, so its indexes match
  // that field's values.
  for (std::string_view entry : parameterFields()[aircraftTypeField()].entries)
    type_->addItem(QCoreApplication::translate(kParameterFieldContext, std::string(entry).c_str()));
  cells_ = new QLineEdit(this);
  cells_->setObjectName("cellNum");
  declination_ = new QLineEdit(this);
  declination_->setObjectName("magneticDeclination");
  form->addRow(tr("Aircraft Type"), type_);
  form->addRow(tr("Cell Num"), cells_);
  form->addRow(tr("Magnetic Declination"), declination_);
  static_cast<QVBoxLayout*>(layout())->addLayout(form);

  auto* buttons = new QHBoxLayout;
  get_ = new QPushButton(tr("Get"), this);
  send_ = new QPushButton(tr("Send"), this);
  for (QPushButton* b : {get_, send_}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch();
  static_cast<QVBoxLayout*>(layout())->addLayout(buttons);
  status_ = new QLabel(this);
  status_->setObjectName("status");
  status_->setWordWrap(true);
  layout()->addWidget(status_);
  static_cast<QVBoxLayout*>(layout())->addStretch();
  connect(get_, &QPushButton::clicked, this, &CPageWizardYouMen::get);
  connect(send_, &QPushButton::clicked, this, &CPageWizardYouMen::send);

  // As in the dialogs, the link registers for Par replies only while this page is shown.
  link_ = new ReplyLink(
      links_.consumers, DownlinkTag::Par, [this](std::span<const uint8_t> f) { onReply(f); }, [this] { tick(); }, this);
  // The fields start from whatever state_ holds before any read.
  showStored();
  updateButtons();
}

CPageWizardYouMen::~CPageWizardYouMen() = default;

// Only the active page of a running wizard is on screen, so the open flag is
// set exactly while replies may fill it.
void CPageWizardYouMen::showEvent(QShowEvent* event) {
  WizardPageBase::showEvent(event);
  link_->shown();
}

void CPageWizardYouMen::hideEvent(QHideEvent* event) {
  WizardPageBase::hideEvent(event);
  link_->hidden();
}

void CPageWizardYouMen::activated() {
  WizardPageBase::activated();
  // A set read in an earlier run, or before the operator came back to this
  // page, may no longer be the AP's: only a reply from now on may be written back.
  state_.activate();
  sent_.reset();
  // An exchange left unfinished when the operator moved on has nobody waiting for it.
  session_ = ReplySession(plainCommand(kParameterReadCode), links_.send);
  showStored();
  // A read starts on every activation, so the fields come from the AP and Send can be enabled once
  // state_ allows it.
  status_->clear();
  get();
}

CraftFields CPageWizardYouMen::fields() const {
  return {declination_->text().toStdString(), cells_->text().toStdString(), type_->currentIndex()};
}

void CPageWizardYouMen::setFields(const CraftFields& fields) {
  declination_->setText(QString::fromStdString(fields.declination));
  cells_->setText(QString::fromStdString(fields.cellNum));
  type_->setCurrentIndex(fields.aircraftType);
}

void CPageWizardYouMen::showStored() {
  setFields(state_.fields());
}

QString CPageWizardYouMen::statusText() const {
  return status_->text();
}

void CPageWizardYouMen::updateButtons() {
  const bool idle = !session_.busy();
  get_->setEnabled(idle);
  // Send also waits on state_.canSend(), which the shown code changes only through store and
  // activate.
  send_->setEnabled(idle && state_.canSend());
}

void CPageWizardYouMen::get() {
  if (session_.busy()) return;
  if (session_.read(link_->nowMs())) status_->setText(tr("Reading the parameters from the AP..."));
  tick();
}

void CPageWizardYouMen::send() {
  // The same check as the button, in case send is called directly.
  if (session_.busy() || !state_.canSend()) return;
  // state_ applies the three fields to its stored set and may refuse them with a message.
  const ParameterSetResult result = state_.write(fields());
  if (!result.set) {
    status_->setText(QString::fromStdString(result.refusal->message()));
    return;
  }
  sent_ = result.set;
  const CommandFrame write = craftWriteCommand(*sent_);
  std::array<CommandFrame, kCraftWriteRepeats> frames;
  // The same craft write frame is sent kCraftWriteRepeats times before the read-back.
  frames.fill(write);
  const ParameterSet sent = *sent_;
  if (session_.writeAndVerify(
          frames, [sent](std::span<const uint8_t> payload) { return craftWriteHeld(sent, payload); }, link_->nowMs()))
    status_->setText(tr("Writing the parameters and reading them back..."));
  tick();
}

void CPageWizardYouMen::onReply(std::span<const uint8_t> frame) {
  const auto set = checkedParameterReply(frame);
  if (!set) {
    status_->setText(tr("A damaged parameter reply was ignored."));
    return;
  }
  // While an exchange is running, the reply belongs to it.
  if (session_.busy()) {
    session_.onReply(*set, link_->nowMs());
    tick();
    return;
  }
  // A reply nobody here asked for (a late one, or another window's read)
  // still shows what the AP holds.
  state_.store(*set);
  showStored();
  updateButtons();
}

void CPageWizardYouMen::tick() {
  session_.tick(link_->nowMs());
  if (auto result = session_.takeResult()) finished(*result);
  updateButtons();
}

void CPageWizardYouMen::finished(const ExchangeResult& result) {
  ParameterSet reply{};
  // The reply is cut or zero-padded to a ParameterSet before use.
  std::copy_n(result.reply.begin(), std::min(result.reply.size(), reply.size()), reply.begin());
  switch (result.outcome) {
    case ExchangeOutcome::NotSent:
      status_->setText(tr("No data connection is open: nothing was sent."));
      break;
    // Unlike the dialogs, the text suggests reading again, since only Get starts another read
    // here.
    case ExchangeOutcome::NoAnswer:
      status_->setText(tr("No answer from the AP within 1 s. Press Get to read again."));
      break;
    case ExchangeOutcome::Filled:
      state_.store(reply);
      showStored();
      status_->setText(tr("Parameters read from the AP."));
      break;
    case ExchangeOutcome::Verified:
      state_.store(reply);
      showStored();
      status_->setText(tr("Parameters written and verified."));
      break;
    case ExchangeOutcome::Mismatch:
      // The operator's values stay on screen; the AP's set is what the next Send starts from.
      state_.store(reply);
      status_->setText(tr("Parameters not confirmed: the AP holds other values: %1")
                           .arg(QString::fromStdString(differencesText(parameterDifferences(*sent_, reply)))));
      break;
    // The stored set is left as it was when no valid answer came back.
    case ExchangeOutcome::NotConfirmed:
      status_->setText(tr("Parameters written, not confirmed: no valid answer from the AP."));
      break;
  }
}

// ---- Mounting page --------------------------------------------------------------

CPageWizardSavePara::CPageWizardSavePara(QWidget* parent) : WizardPageBase(WizardPage::Mounting, parent) {
  addInstructions(
      tr("1. Check that the arrows on the IMU and on the GPS both point to the aircraft's nose.\n"
         "2. With the aircraft standing level, \"Attitude Angle\" should read close to L 0,U 0.\n"
         "3. Tilt the aircraft to each side, then nose up and nose down: the reading must follow each tilt "
         "and come back when the aircraft stands level again."));
  auto* form = new QFormLayout;
  attitude_ = new QLineEdit(this);
  attitude_->setObjectName("attitudeAngle");
  // The reading is for display only; feedState replaces it with each record.
  attitude_->setReadOnly(true);
  form->addRow(tr("Attitude Angle"), attitude_);
  static_cast<QVBoxLayout*>(layout())->addLayout(form);
  static_cast<QVBoxLayout*>(layout())->addStretch();
}

void CPageWizardSavePara::feedState(const AircraftState& s) {
  const QString text = QString::fromStdString(mountingText(s));
  // The text is replaced only when the record changes it.
  if (attitude_->text() != text) attitude_->setText(text);
}

// ---- Finish page ----------------------------------------------------------------

CPageWizardMap::CPageWizardMap(QWidget* parent) : WizardPageBase(WizardPage::Finish, parent) {
  // The last page has instructions only and no readouts.
  addInstructions(
      tr("The installation is done. Before the first mission:\n"
         "1. Make a short test flight in manual mode and watch the vibration coefficient on the flight data "
         "page.\n"
         "2. Calibrate the magnetic compass outdoors, away from steel, cars and power lines (Settings, "
         "Mangnetic Compass).\n"
         "3. Then go through the remaining checks, starting with the propellers: tight, undamaged and each "
         "turning its own way."));
  static_cast<QVBoxLayout*>(layout())->addStretch();
}

}  // namespace tarsel
