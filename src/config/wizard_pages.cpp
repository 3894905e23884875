/*
 * Turns status records and parameter replies into what each installation-wizard page shows and
 * which Back, Next and Finish flags it allows, without touching any widget. The routing functions
 * decide whether a record or reply reaches a page at all, and the per-page view functions then map
 * one record to texts, colours and button flags. CraftPageState keeps the set read after the craft
 * page is activated, and its write builds the outgoing set from that stored set plus the three
 * edited fields, so a reply must be stored before a Send can succeed. craftWriteHeld then compares
 * a read-back with what was sent.
 */
#include "config/wizard_pages.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "link/state_readouts.h"

namespace tarsel {
namespace {

// Indexed by WizardPage's value, so the order must follow the enum; the start page allows nothing
// here until startPageView grants Back and Next once a record has been fed.
constexpr int kPageButtons[kWizardPageCount] = {
    0,                            // start: Next waits for the first record
    kWizardBack | kWizardNext,    // transmitter
    kWizardBack | kWizardNext,    // mode channel
    kWizardBack | kWizardNext,    // ESC
    kWizardBack | kWizardNext,    // craft
    kWizardBack | kWizardNext,    // mounting
    kWizardBack | kWizardFinish,  // finish
};

// Throttle readings: at the bottom the gauge keeps a sliver in sight, and it
// tops out one short of full.
constexpr int kThrottleBottom = 7;
constexpr int kGaugeBottom = 1;
constexpr int kGaugeTopFrom = 90;
constexpr int kGaugeTop = 99;
constexpr int kThrottleLowEnd = 10;                              // 8..10: still low, yellow
constexpr int kThrottleMiddleFrom = 41, kThrottleMiddleTo = 57;  // hover range, green
// A throttle at rest reads 7 (a raw 8 is shown as 7; both count).
constexpr int kThrottleRestA = 7, kThrottleRestB = 8;

std::string number(int value) {
  return std::to_string(value);
}

std::string withNumber(const char* format, int value) {
  char buffer[32];
  const int n = std::snprintf(buffer, sizeof buffer, format, value);
  // snprintf returns a negative count on an encoding error, and that case gives an empty string
  // instead of reading the buffer.
  return n < 0 ? std::string() : std::string(buffer, size_t(n));
}

// A stick against its captured centre, in the words the AP's installers read.
ChannelReading channelReading(uint8_t value, uint8_t reference, const char* above, const char* below) {
  // Distance either way from the centre: value 130 against reference 128 gives d = 2, past the
  // dead band of 1, so the above format is filled with 2 and shown red; 129 gives d = 1 and reads
  // as centred in green.
  const int d = std::abs(int(value) - int(reference));
  if (d <= kStickDeadBand) return {"中位", WizardColour::Green};
  return {withNumber(reference < value ? above : below, d), WizardColour::Red};
}

// The label must be one findParameterField finds, since its result is dereferenced without a
// check.
size_t fieldIndex(std::string_view label) {
  return *findParameterField(label);
}

}  // namespace

int wizardButtonsOnActivation(WizardPage page) {
  const int i = int(page);
  // A value outside the seven pages allows no buttons.
  return i >= 0 && i < kWizardPageCount ? kPageButtons[i] : 0;
}

std::optional<WizardPage> wizardStateTarget(bool running, int currentPage, const AircraftState& record, bool fromLink) {
  if (!running || !fromLink) return std::nullopt;
  switch (WizardPage(currentPage)) {
    case WizardPage::Start:
      return WizardPage::Start;
    case WizardPage::Transmitter:
    case WizardPage::ModeChannel:
    case WizardPage::Esc:
    case WizardPage::Mounting:
      // Without a tag these pages ignore the record and keep their last view.
      if (!record.hasTag()) return std::nullopt;
      return WizardPage(currentPage);
    default:
      return std::nullopt;
  }
}

bool wizardTakesParameters(bool running, int currentPage) {
  return running && currentPage == int(WizardPage::Craft);
}

StartPageView startPageView(bool fed) {
  if (!fed) return {translatedText("CPageWizardCom", "   Check whether the data has been connected."), 0};
  return {translatedText("CPageWizardCom", "  The data has been connected,please click Next."),
          kWizardBack | kWizardNext};
}

ThrottleGauge throttleGauge(int t) {
  // Traces: t = 5 gives position 1 in yellow, 9 gives 9 in yellow, 50 gives 50 in green, 30 gives
  // 30 in red, and 95 is capped at 99 and red; the low checks must run before the hover range.
  if (t <= kThrottleBottom) return {kGaugeBottom, WizardColour::Yellow};
  const int position = t >= kGaugeTopFrom ? kGaugeTop : t;
  if (t <= kThrottleLowEnd) return {position, WizardColour::Yellow};
  if (t >= kThrottleMiddleFrom && t <= kThrottleMiddleTo) return {position, WizardColour::Green};
  return {position, WizardColour::Red};
}

TransmitterView transmitterView(const AircraftState& s) {
  TransmitterView v;
  v.channels[0] = channelReading(s.rudder(), s.rudderCentre(), "右%d", "左%d");
  v.channels[1] = channelReading(s.elevator(), s.elevatorCentre(), "右%d", "左%d");
  v.channels[2] = channelReading(s.aileron(), s.aileronCentre(), "拉%d", "推%d");
  const int t = throttleValue(s.throttle());
  v.throttle = t;
  v.throttleText = number(t);
  const ThrottleGauge gauge = throttleGauge(t);
  v.gauge = gauge.position;
  v.gaugeColour = gauge.colour;
  const bool offCentre = std::any_of(v.channels.begin(), v.channels.end(),
                                     [](const ChannelReading& c) { return c.colour == WizardColour::Red; });
  // Deviation holds unless every channel is green and the throttle reads 7 or 8; centred sticks
  // with throttle 8 allow Back and Next, while throttle 9 allows none.
  v.deviation = offCentre || (t != kThrottleRestA && t != kThrottleRestB);
  // The operator may move on only while the sticks rest: a sweep in progress
  // holds the page.
  v.buttons = v.deviation ? 0 : kWizardBack | kWizardNext;
  return v;
}

int wizardFlightStatus(const AircraftState& s) {
  return flightModeSelection(s.flightMode());
}

EscView escView(const AircraftState& s) {
  EscView v;
  v.flightStatus = wizardFlightStatus(s);
  v.throttle = throttleValue(s.throttle());
  v.throttleText = number(v.throttle);
  // One button both enters and leaves the settings state, so only its label follows the reported
  // status.
  v.buttonText = v.flightStatus == kSettingsStateEntry ? translatedText("CPageWizardSan", "Quit Init Setup")
                                                       : translatedText("CPageWizardSan", "Init Setup");
  return v;
}

std::string mountingText(const AircraftState& s) {
  return attitudeAnglesText(s.rollDeg(), s.pitchDeg());
}

CraftFields craftFieldsFromSet(const ParameterSet& set) {
  const ParameterForm form = parameterFormFromSet(set);
  return {form[fieldIndex("Magnetic Declin")].text, form[fieldIndex("Cell Num")].text,
          form[fieldIndex("Aircraft Type")].index};
}

void CraftPageState::activate() {
  // Dropping the stored set makes canSend false until a fresh reply arrives during this
  // activation.
  reply_.reset();
  fields_ = {};
}

bool CraftPageState::takeReply(std::span<const uint8_t> frame) {
  const auto set = checkedParameterReply(frame);
  // A failed check returns before store, so the earlier set and fields stay as they were.
  if (!set) return false;
  store(*set);
  return true;
}

void CraftPageState::store(const ParameterSet& set) {
  reply_ = set;
  fields_ = craftFieldsFromSet(set);
}

ParameterSetResult CraftPageState::write(const CraftFields& edited) const {
  if (!reply_) {
    ParameterSetResult refused;
    refused.refusal = ParameterRefusal{translatedText("CPageWizardYouMen", "Parameters"),
                                       translatedText("CPageWizardYouMen", "read them from the AP first")};
    return refused;
  }
  // Starts from the stored set so that every value not edited here goes back as the AP reported
  // it; reply_ is also passed on as the base for those bits.
  ParameterForm form = parameterFormFromSet(*reply_);
  form[fieldIndex("Magnetic Declin")].text = edited.declination;
  form[fieldIndex("Cell Num")].text = edited.cellNum;
  form[fieldIndex("Aircraft Type")].index = edited.aircraftType;
  return parameterSetFromForm(form, reply_);
}

CommandFrame craftWriteCommand(const ParameterSet& set) {
  return parameterGroupCommand(parameterBlock(set));
}

bool craftWriteHeld(const ParameterSet& sent, std::span<const uint8_t> readBack) {
  ParameterSet held{};
  // Copies at most a full set; a shorter read-back leaves the remaining bytes zero before the two
  // blocks are compared.
  std::copy_n(readBack.begin(), std::min(readBack.size(), held.size()), held.begin());
  return parameterBlock(held) == parameterBlock(sent);
}

}  // namespace tarsel
