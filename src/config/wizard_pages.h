#pragma once

// The installation wizard's pages without a screen: from a fed status record
// or parameter reply to what each page shows and which wizard buttons it
// allows. The sheet and its pages only copy these into their widgets.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/text_catalogue.h"
#include "config/parameter_codec.h"
#include "link/aircraft_state.h"
#include "link/frames/command_frame.h"

namespace tarsel {

// The wizard's pages, in their order.
enum class WizardPage { Start = 0, Transmitter, ModeChannel, Esc, Craft, Mounting, Finish };
inline constexpr int kWizardPageCount = 7;

// The wizard buttons a page allows, as flags.
inline constexpr int kWizardBack = 1;
inline constexpr int kWizardNext = 2;
inline constexpr int kWizardFinish = 4;

// Translated where shown, in this context.
inline constexpr const char* kWizardCaptionContext = "CSheetWizard";
inline constexpr std::array<const char*, kWizardPageCount> kWizardCaptions = {
    TARSEL_TEXT_NOOP("CSheetWizard", "Start installation"),
    TARSEL_TEXT_NOOP("CSheetWizard", "Step1: Adjust Transmitter "),
    TARSEL_TEXT_NOOP("CSheetWizard", "Step2:Check CH5/CH6 channel, set F/S"),
    TARSEL_TEXT_NOOP("CSheetWizard", "Step3:ESC stroke calibration"),
    TARSEL_TEXT_NOOP("CSheetWizard", "Step4:Set craft styles and parameters"),
    TARSEL_TEXT_NOOP("CSheetWizard", "Step5:Check the installing directions of IMU/GPS"),
    TARSEL_TEXT_NOOP("CSheetWizard", "Installation Finished")};

// The buttons a page allows when it becomes active.
int wizardButtonsOnActivation(WizardPage page);

// Which page a shown record reaches: none unless the wizard runs and the
// record came from a live link (a played-back flight says nothing about the AP
// on the other end). The start page takes any live record; the transmitter,
// mode channel, ESC and mounting pages only status frames, since a record made
// from a GPS sentence is zero everywhere else and would read as a full red
// throttle, "Manual" and a level IMU. The craft and finish pages take none.
std::optional<WizardPage> wizardStateTarget(bool running, int currentPage, const AircraftState& record, bool fromLink);
// A parameter reply reaches the craft page only while that page is the active one.
bool wizardTakesParameters(bool running, int currentPage);

// ---- Start page ---------------------------------------------------------------

struct StartPageView {
  std::string text;
  int buttons = 0;
};
// Before any record, and once one has been fed.
StartPageView startPageView(bool fed);

// ---- Transmitter page ---------------------------------------------------------

enum class WizardColour { Default, Red, Green, Yellow };

struct ChannelReading {
  std::string text;  // "右%d", "左%d", "拉%d", "推%d" or "中位"
  WizardColour colour = WizardColour::Default;
  bool operator==(const ChannelReading&) const = default;
};

// The throttle gauge: at the bottom in yellow up to 7 (a sliver stays in
// sight), yellow to 10, green over the hover range 41..57, red elsewhere, and
// no further than 99 from 90 on.
struct ThrottleGauge {
  int position = 0;
  WizardColour colour = WizardColour::Default;
  bool operator==(const ThrottleGauge&) const = default;
};
ThrottleGauge throttleGauge(int throttle);

struct TransmitterView {
  std::array<ChannelReading, 3> channels;  // rudder, elevator, aileron
  int throttle = 0;
  std::string throttleText;  // "%d"
  int gauge = 0;             // 1..99
  WizardColour gaugeColour = WizardColour::Default;
  bool deviation = false;  // a stick off centre or the throttle not at the bottom
  int buttons = 0;
};
// A stick counts as centred within this distance of its captured centre.
inline constexpr int kStickDeadBand = 1;
TransmitterView transmitterView(const AircraftState& s);

// ---- Mode channel and ESC pages -----------------------------------------------

// The flight status list's entry (kFlightModeNames), or kNoFlightMode.
int wizardFlightStatus(const AircraftState& s);

// The ESC page's code: one code enters the AP's settings state and leaves it.
inline constexpr uint8_t kEscSetupCode = 121;

struct EscView {
  int flightStatus = -1;
  int throttle = 0;
  std::string throttleText;
  std::string buttonText;  // "Quit Init Setup" in the settings state, else "Init Setup"
  bool operator==(const EscView&) const = default;
};
EscView escView(const AircraftState& s);

// ---- Mounting page ------------------------------------------------------------

// "Attitude Angle": "L %d,U %d" and its quadrants from offsets 66 and 62.
std::string mountingText(const AircraftState& s);

// ---- Craft page ---------------------------------------------------------------

// The three fields the page edits, as the operator sees them.
struct CraftFields {
  std::string declination;  // "Magnetic Declination", degrees as typed
  std::string cellNum;      // "Cell Num"
  int aircraftType = -1;    // "Aircraft Type", an entry of the Parameters dialog's list
  bool operator==(const CraftFields&) const = default;
};

// The write goes out this many times in a row.
inline constexpr int kCraftWriteRepeats = 5;

// The craft page's memory: the AP's whole set as its last checked reply gave
// it, kept only from the page's activation on, so that a Send never writes a
// set read in an earlier run, nor zeros over parameters nobody has read.
class CraftPageState {
 public:
  // Forgets the stored set and empties the fields; the caller sends the read.
  void activate();
  // A "$PAR" frame while the page is active: stored whole and shown when its
  // length and sum hold; false, with nothing changed, for a damaged one.
  bool takeReply(std::span<const uint8_t> frame);
  // The same for a set already checked (the verification's read-back).
  void store(const ParameterSet& set);

  bool canSend() const { return reply_.has_value(); }
  const std::optional<ParameterSet>& reply() const { return reply_; }
  const CraftFields& fields() const { return fields_; }

  // The set a Send writes: the stored set byte for byte with the three edited
  // values put in by the Parameters dialog's rules (ranges, the declination
  // code, a value left as shown keeps the AP's own bits). Refused without a
  // stored set and for a value out of range.
  ParameterSetResult write(const CraftFields& edited) const;

 private:
  std::optional<ParameterSet> reply_;
  CraftFields fields_;
};

// The fields a set shows.
CraftFields craftFieldsFromSet(const ParameterSet& set);
// The write command for a set, and whether a read-back holds what was sent.
CommandFrame craftWriteCommand(const ParameterSet& set);
bool craftWriteHeld(const ParameterSet& sent, std::span<const uint8_t> readBack);

}  // namespace tarsel
