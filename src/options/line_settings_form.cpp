/*
 * Holds the state of the line settings dialog apart from its widgets. The constructor fills each
 * choice field from the offer tables, filtered by the adapter's capabilities, and selects the
 * entry matching the stored record. When no entry matches, it appends one marked unavailable.
 * setIndex, select and setBaudText move the current values. result copies the stored record and
 * overwrites only fields whose current index differs from the initial one, or whose baud text
 * differs from the stored text.
 */
#include "options/line_settings_form.h"

#include <algorithm>

#include "options/integer_field.h"

namespace tarsel {
namespace {

// One offered choice: its untranslated label and the record value it stands for.
struct Offer {
  const char* label;
  int code;
};
constexpr Offer kDataBitOffers[] = {{"5", 5}, {"6", 6}, {"7", 7}, {"8", 8}};
constexpr Offer kParityOffers[] = {{TARSEL_TEXT_NOOP("tarsel::LineSettingsForm", "None"), CommConfig::kNoParity},
                                   {TARSEL_TEXT_NOOP("tarsel::LineSettingsForm", "Odd"), CommConfig::kOddParity},
                                   {TARSEL_TEXT_NOOP("tarsel::LineSettingsForm", "Even"), CommConfig::kEvenParity},
                                   {TARSEL_TEXT_NOOP("tarsel::LineSettingsForm", "Mark"), CommConfig::kMarkParity},
                                   {TARSEL_TEXT_NOOP("tarsel::LineSettingsForm", "Space"), CommConfig::kSpaceParity}};
constexpr Offer kStopBitOffers[] = {
    {"1", CommConfig::kOneStopBit}, {"1.5", CommConfig::kOne5StopBits}, {"2", CommConfig::kTwoStopBits}};
constexpr Offer kFlowOffers[] = {
    {TARSEL_TEXT_NOOP("tarsel::LineSettingsForm", "None"), LineSettingsForm::kFlowNone},
    {"Xon/Xoff", LineSettingsForm::kFlowXonXoff},
    {TARSEL_TEXT_NOOP("tarsel::LineSettingsForm", "Hardware"), LineSettingsForm::kFlowHardware}};

// The flow control a record asks for, as the link reads it; DSR output flow or
// a DTR handshake, with neither CTS nor XON/XOFF, is something the adapter
// cannot do.
int flowOf(const CommConfig& config) {
  // Hardware is tested first, so a record asking for both CTS flow and XON/XOFF reads as hardware.
  const uint32_t flags = config.flags();
  if ((flags & CommConfig::kFOutxCtsFlow) || config.rtsControl() == CommConfig::kRtsControlHandshake)
    return LineSettingsForm::kFlowHardware;
  // Either direction of XON/XOFF counts as XON/XOFF.
  if (flags & (CommConfig::kFOutX | CommConfig::kFInX)) return LineSettingsForm::kFlowXonXoff;
  if ((flags & CommConfig::kFOutxDsrFlow) || config.dtrControl() == CommConfig::kDtrControlHandshake)
    return LineSettingsForm::kFlowOther;
  return LineSettingsForm::kFlowNone;
}

// Marks a stored value the adapter cannot apply, e.g. "Mark (not available here)".
std::string unavailable(const std::string& label) {
  return formatText(translatedText("tarsel::LineSettingsForm", "%s (not available here)"), label.c_str());
}

// Choices are kept by code; their labels are only shown, so they are in the edition's words.
std::string shown(const char* label) {
  return lookUpText("tarsel::LineSettingsForm", label);
}

}  // namespace

const std::vector<uint32_t>& LineSettingsForm::standardBaudRates() {
  static const std::vector<uint32_t> rates = {1200,  2400,   4800,   9600,   19200, 38400,
                                              57600, 115200, 230400, 460800, 921600};
  return rates;
}

LineSettingsForm::LineSettingsForm(const CommConfig& stored, const SerialLineCapabilities& caps)
    : stored_(stored), storedBaudText_(std::to_string(stored.baudRate())), baudText_(storedBaudText_) {
  // Appends each offer the predicate accepts, translated and available, in table order; choice
  // indices therefore follow the table.
  auto offer = [](ChoiceField& field, const auto& offers, auto available) {
    for (const Offer& o : offers)
      if (available(o.code)) field.choices.push_back({shown(o.label), o.code, true});
  };
  auto always = [](int) { return true; };
  offer(fields_[kDataBits], kDataBitOffers, always);
  // Mark and Space are offered only when the adapter reports mark/space parity.
  offer(fields_[kParity], kParityOffers, [&](int code) {
    return caps.markSpaceParity || (code != CommConfig::kMarkParity && code != CommConfig::kSpaceParity);
  });
  offer(fields_[kStopBits], kStopBitOffers,
        [&](int code) { return caps.oneAndHalfStopBits || code != CommConfig::kOne5StopBits; });
  offer(fields_[kFlowControl], kFlowOffers, always);

  // What the record holds, listed after the offers when the adapter cannot apply it.
  const std::array<int, kFieldCount> held = {stored.byteSize(), stored.parity(), stored.stopBits(), flowOf(stored)};
  // For each field, looks for the stored value among the offers. On a miss, e.g. Mark parity on an
  // adapter without it, an unavailable entry is appended and selected, so the stored value is kept
  // unless the operator picks another.
  for (int f = 0; f < kFieldCount; ++f) {
    ChoiceField& field = fields_[f];
    auto it =
        std::find_if(field.choices.begin(), field.choices.end(), [&](const Choice& c) { return c.code == held[f]; });
    if (it == field.choices.end()) {
      // The label starts as the raw number; parity and stop bits replace it with their offer's
      // translated label, while data bits keep the number.
      std::string label = std::to_string(held[f]);
      const auto& named = f == kParity     ? std::span<const Offer>(kParityOffers)
                          : f == kStopBits ? std::span<const Offer>(kStopBitOffers)
                                           : std::span<const Offer>();
      for (const Offer& o : named)
        if (o.code == held[f]) label = shown(o.label);
      // Only kFlowOther can miss here, because None, Xon/Xoff and Hardware are always offered; it
      // is named after its handshake lines.
      if (f == kFlowControl) label = "DSR/DTR";
      field.choices.push_back({unavailable(label), held[f], false});
      it = field.choices.end() - 1;
    }
    // initial and current start equal; result treats any difference between them as an operator
    // change.
    field.initial = field.current = int(it - field.choices.begin());
  }
}

void LineSettingsForm::setIndex(Field field, int index) {
  // An index out of range, negative included, leaves the field as it was.
  if (index >= 0 && index < int(fields_[field].choices.size())) fields_[field].current = index;
}

// Takes the last available choice with the code. Unavailable held entries are never selected, so
// an unoffered default leaves the field unchanged.
void LineSettingsForm::select(Field field, int code) {
  const auto& choices = fields_[field].choices;
  for (size_t i = 0; i < choices.size(); ++i)
    if (choices[i].code == code && choices[i].available) fields_[field].current = int(i);
}

void LineSettingsForm::restoreDefaults() {
  // A default-constructed record supplies the defaults. Flow is set to kFlowNone directly rather
  // than read from it through flowOf.
  const CommConfig defaults;
  baudText_ = std::to_string(defaults.baudRate());
  select(kDataBits, defaults.byteSize());
  select(kParity, defaults.parity());
  select(kStopBits, defaults.stopBits());
  select(kFlowControl, kFlowNone);
}

std::optional<std::string> LineSettingsForm::validate() const {
  // Unchanged baud text is accepted even if the stored rate would not parse; only an edit is
  // checked. "0", "-9600" and "fast" are refused.
  if (baudText_ == storedBaudText_) return std::nullopt;
  std::optional<int> baud = parseIntegerText(baudText_);
  if (!baud || *baud <= 0) return lookUpText("tarsel::LineSettingsForm", kBaudRateText.data());
  return std::nullopt;
}

CommConfig LineSettingsForm::result() const {
  // Starts from the stored record so every byte the operator left alone is kept.
  CommConfig config = stored_;
  auto changed = [this](Field f) { return fields_[f].current != fields_[f].initial; };
  auto code = [this](Field f) { return fields_[f].choices[size_t(fields_[f].current)].code; };
  // Text can differ while the value does not, e.g. " 9600" against "9600"; then the record keeps
  // its rate.
  if (baudText_ != storedBaudText_) {
    std::optional<int> baud = parseIntegerText(baudText_);
    if (baud && *baud > 0 && uint32_t(*baud) != stored_.baudRate()) config.setBaudRate(uint32_t(*baud));
  }
  if (changed(kDataBits)) config.setByteSize(uint8_t(code(kDataBits)));
  if (changed(kParity)) {
    config.setParity(uint8_t(code(kParity)));
    // The parity check follows the parity, as the system's dialog sets it.
    uint32_t flags = config.flags() & ~CommConfig::kFParity;
    if (code(kParity) != CommConfig::kNoParity) flags |= CommConfig::kFParity;
    config.setFlags(flags);
  }
  if (changed(kStopBits)) config.setStopBits(uint8_t(code(kStopBits)));
  if (changed(kFlowControl)) {
    // Leaving a DSR/DTR handshake the adapter could not do: DTR goes back to
    // plainly raised, as in the defaults.
    config.setFlags(config.flags() & ~CommConfig::kFOutxDsrFlow);
    if (config.dtrControl() == CommConfig::kDtrControlHandshake) config.setDtrControl(CommConfig::kDtrControlEnable);
    // A changed field never points at the kFlowOther entry, which exists only as the held, initial
    // one, so default is reached only for kFlowNone.
    switch (code(kFlowControl)) {
      case kFlowXonXoff:
        encodeFlowControl(SerialLineSettings::FlowControl::Software, config);
        break;
      case kFlowHardware:
        encodeFlowControl(SerialLineSettings::FlowControl::Hardware, config);
        break;
      default:
        encodeFlowControl(SerialLineSettings::FlowControl::None, config);
        break;
    }
  }
  return config;
}

}  // namespace tarsel
