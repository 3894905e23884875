/*
 * Describes the AP's parameters as a table in which each field names a reply byte, the bits it
 * owns there, its kind, its range and any list entries with their codes. A checked "$PAR" reply
 * becomes a ParameterSet, which becomes a form of texts and list indices, and parameterSetFromForm
 * turns the form back into bytes. It starts from the last reply and rewrites only the fields whose
 * form value changed. Each rewrite touches only the field's own bits, so fields sharing a byte
 * keep each other's bits. parameterBlock orders the bytes for sending, and parameterDifferences
 * compares a sent set with the one the AP holds.
 */
#include "config/parameter_codec.h"

#include <algorithm>
#include <bit>
#include <charconv>

#include "base/text_catalogue.h"
#include "config/decimal_text.h"
#include "link/frames/checksum.h"

namespace tarsel {
namespace {

using K = ParameterKind;

// Labels and entries are the dialog's keys (and its widgets' names); they are
// translated where they are shown, in the context below.
constexpr const char* kFieldContext = "tarsel::ParameterField";

// Entries and codes pair by position, so "4m/s" goes out as 200.
constexpr std::string_view kVerticalSpeeds[] = {"2m/s", "4m/s", "5m/s"};
constexpr uint8_t kVerticalSpeedCodes[] = {100, 200, 250};
constexpr std::string_view kAircraftTypes[] = {TARSEL_TEXT_NOOP("tarsel::ParameterField", "Quad-Rotor Cross"),
                                               TARSEL_TEXT_NOOP("tarsel::ParameterField", "Quad-Rotor X "),
                                               TARSEL_TEXT_NOOP("tarsel::ParameterField", "Hex-Rotor Cross"),
                                               TARSEL_TEXT_NOOP("tarsel::ParameterField", "Hex-Rotor X "),
                                               TARSEL_TEXT_NOOP("tarsel::ParameterField", "Octo-Rotor Cross"),
                                               TARSEL_TEXT_NOOP("tarsel::ParameterField", "Octo-Rotor X"),
                                               TARSEL_TEXT_NOOP("tarsel::ParameterField", "Hex-Rotor Y(reverse)"),
                                               TARSEL_TEXT_NOOP("tarsel::ParameterField", "Hex-Rotor Y"),
                                               TARSEL_TEXT_NOOP("tarsel::ParameterField", "Quad-Rotor Octo motors"),
                                               TARSEL_TEXT_NOOP("tarsel::ParameterField", "User define")};
// "User define" goes out as 10; a reply above 8 selects it.
constexpr uint8_t kAircraftTypeCodes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10};
// Six entries but five codes: the last entry has no code, and codes outside the list select it
// through the field's other index.
constexpr std::string_view kFlightSpeeds[] = {
    "3.6 m/s", "4.8 m/s", "6.0 m/s", "8.0 m/s", "10.2 m/s", TARSEL_TEXT_NOOP("tarsel::ParameterField", "user-defined")};
constexpr uint8_t kFlightSpeedCodes[] = {90, 120, 150, 200, 255};
constexpr std::string_view kAccelerations[] = {TARSEL_TEXT_NOOP("tarsel::ParameterField", "Soft"),
                                               TARSEL_TEXT_NOOP("tarsel::ParameterField", "Common"),
                                               TARSEL_TEXT_NOOP("tarsel::ParameterField", "Hard")};
constexpr std::string_view kRemoteModes[] = {TARSEL_TEXT_NOOP("tarsel::ParameterField", "Adaptive"),
                                             TARSEL_TEXT_NOOP("tarsel::ParameterField", "Normal"), "SBUS", "PPMBUS"};
constexpr std::string_view kVoltAlerts[] = {"3.55V", "3.60V", "3.65V", "3.70V"};
constexpr std::string_view kEscTypes[] = {TARSEL_TEXT_NOOP("tarsel::ParameterField", "NORMAL ESC(400HZ)"),
                                          TARSEL_TEXT_NOOP("tarsel::ParameterField", "Narrow Band ESC"),
                                          TARSEL_TEXT_NOOP("tarsel::ParameterField", "IIC ESC"),
                                          TARSEL_TEXT_NOOP("tarsel::ParameterField", "Other")};
constexpr std::string_view kSteeringFrequencies[] = {"50HZ", "250HZ", "333HZ",
                                                     TARSEL_TEXT_NOOP("tarsel::ParameterField", "Other")};
constexpr std::string_view kEnableDisable[] = {TARSEL_TEXT_NOOP("tarsel::ParameterField", "Enable"),
                                               TARSEL_TEXT_NOOP("tarsel::ParameterField", "Disable")};
// For these lists the code is the entry's position.
constexpr uint8_t kIndexCodes[] = {0, 1, 2, 3};

// Signed bytes show 129..255 as negative and 0..128 as they are, so those are
// the values a typed one may take.
constexpr int kSignedMin = -127, kSignedMax = 128;
// Declination in tenths of a degree: beyond these the code wraps round.
constexpr int kDeclinationMinTenths = -299, kDeclinationMaxTenths = 269;

// Several fields share a byte through their masks: byte 42 carries Ctrl Type in its low nibble and
// Acceleration Control in its high one, byte 43 carries four two-bit lists, and byte 5 carries
// Cell Num plus two single-bit fields.
const ParameterField kFields[] = {
    {TARSEL_TEXT_NOOP("tarsel::ParameterField", "Roll Sensitivity"), 38},
    {TARSEL_TEXT_NOOP("tarsel::ParameterField", "Pitch Sensitivity"), 24},
    {TARSEL_TEXT_NOOP("tarsel::ParameterField", "Magnetic Declin"), 27, 0xFF, K::Declination, false,
     kDeclinationMinTenths, kDeclinationMaxTenths},
    {TARSEL_TEXT_NOOP("tarsel::ParameterField", "PTZ Roll Sensitivity"), 17, 0xFF, K::Signed, false, kSignedMin,
     kSignedMax},
    {TARSEL_TEXT_NOOP("tarsel::ParameterField", "PTZ Pitch Sensitivity"), 23, 0xFF, K::Signed, false, kSignedMin,
     kSignedMax},
    {TARSEL_TEXT_NOOP("tarsel::ParameterField", "Sway Compensation"), 33},
    {TARSEL_TEXT_NOOP("tarsel::ParameterField", "Throttle Sensitivity"), 12},
    {TARSEL_TEXT_NOOP("tarsel::ParameterField", "Cell Num"), 5, 0x0F, K::Integer, false, 0, 15},
    {TARSEL_TEXT_NOOP("tarsel::ParameterField", "Vertical Max Speed"), 9, 0xFF, K::List, false, 0, 0, kVerticalSpeeds,
     kVerticalSpeedCodes},
    {TARSEL_TEXT_NOOP("tarsel::ParameterField", "Ctrl Type"), 42, 0x0F, K::Integer, false, 0, 15},
    {TARSEL_TEXT_NOOP("tarsel::ParameterField", "Aircraft Type"), 34, 0xFF, K::List, false, 0, 0, kAircraftTypes,
     kAircraftTypeCodes, 9},
    {TARSEL_TEXT_NOOP("tarsel::ParameterField", "Max Flight Speed"), 32, 0xFF, K::FlightSpeed, false, 0, 0,
     kFlightSpeeds, kFlightSpeedCodes, kUserDefinedSpeedIndex},
    {TARSEL_TEXT_NOOP("tarsel::ParameterField", "Acceleration Control"), 42, 0xF0, K::List, false, 0, 0, kAccelerations,
     kIndexCodes},
    {TARSEL_TEXT_NOOP("tarsel::ParameterField", "Remote Controll Mode"), 43, 0x03, K::List, false, 0, 0, kRemoteModes,
     kIndexCodes},
    {TARSEL_TEXT_NOOP("tarsel::ParameterField", "Volt Alert Threshold"), 43, 0x0C, K::List, false, 0, 0, kVoltAlerts,
     kIndexCodes},
    {TARSEL_TEXT_NOOP("tarsel::ParameterField", "Esc Type"), 43, 0x30, K::List, false, 0, 0, kEscTypes, kIndexCodes},
    {TARSEL_TEXT_NOOP("tarsel::ParameterField", "Steering gear Frequency"), 43, 0xC0, K::List, false, 0, 0,
     kSteeringFrequencies, kIndexCodes},
    {TARSEL_TEXT_NOOP("tarsel::ParameterField", "Roll I"), 7, 0xFF, K::Integer, true},
    {TARSEL_TEXT_NOOP("tarsel::ParameterField", "Pitch I"), 26, 0xFF, K::Integer, true},
    {TARSEL_TEXT_NOOP("tarsel::ParameterField", "Rotate P"), 4, 0xFF, K::Integer, true},
    {TARSEL_TEXT_NOOP("tarsel::ParameterField", "Rotate D"), 6, 0xFF, K::Integer, true},
    {TARSEL_TEXT_NOOP("tarsel::ParameterField", "Attitude Sensitivity"), 25, 0xFF, K::Integer, true},
    {TARSEL_TEXT_NOOP("tarsel::ParameterField", "Verticl stable"), 22, 0xFF, K::Integer, true},
    {TARSEL_TEXT_NOOP("tarsel::ParameterField", "THR I"), 28, 0xFF, K::Integer, true},
    {TARSEL_TEXT_NOOP("tarsel::ParameterField", "Motor Arming"), 5, 0x20, K::List, true, 0, 0, kEnableDisable,
     kIndexCodes},
    {TARSEL_TEXT_NOOP("tarsel::ParameterField", "Protection"), 5, 0x10, K::List, true, 0, 0, kEnableDisable,
     kIndexCodes},
};

// The hidden fields' starting values, so that a Send before any reply carries these.
struct StartValue {
  std::string_view label;
  int value;
};
// Each label must match a label in kFields exactly, because initialParameterForm dereferences the
// search result without checking it.
constexpr StartValue kStartValues[] = {
    {"Roll I", 80},          {"Pitch I", 80}, {"Rotate P", 64}, {"Rotate D", 64}, {"Attitude Sensitivity", 50},
    {"Verticl stable", 150}, {"THR I", 50}};

// A "$PAR" frame is exactly this long, with its sum in the last byte.
constexpr size_t kFrameSize = 45;

// The shift is the count of trailing zero bits, e.g. 0x0C gives 2 and 0xF0 gives 4.
int shiftOf(uint8_t mask) {
  return std::countr_zero(mask);
}

uint8_t& byteOf(ParameterSet& set, uint8_t replyByte) {
  // The set starts at kParameterReplyFirstByte, so fields keep the reply's byte numbers.
  return set[replyByte - kParameterReplyFirstByte];
}
uint8_t byteOf(const ParameterSet& set, uint8_t replyByte) {
  return set[replyByte - kParameterReplyFirstByte];
}

// The owned bits of the field, shifted down.
int bitsOf(const ParameterField& f, const ParameterSet& set) {
  // Byte 43 = 0xB6 with mask 0x0C: 0xB6 & 0x0C = 0x04, shifted right by 2 gives 1, which is
  // "3.60V".
  return (byteOf(set, f.replyByte) & f.mask) >> shiftOf(f.mask);
}

int listIndex(const ParameterField& f, int value) {
  for (size_t i = 0; i < f.codes.size(); ++i)
    if (f.codes[i] == value) return int(i);
  // A code that matches no entry falls back to the field's other index, e.g. Aircraft Type code 9
  // selects entry 9, "User define".
  return f.otherIndex;
}

// This builds the second half of a refusal; only the whole-number kinds need the field's own
// limits.
std::string rangeText(const ParameterField& f) {
  switch (f.kind) {
    case K::Integer:
    case K::Signed:
      return formatText(translatedText("tarsel::ParameterRefusal", "enter a whole number from %d to %d"), f.min, f.max);
    case K::Declination:
      return translatedText("tarsel::ParameterRefusal", "enter a number from -29.9 to 26.9");
    case K::List:
      return translatedText("tarsel::ParameterRefusal", "choose one of its entries");
    case K::FlightSpeed:
      return translatedText("tarsel::ParameterRefusal",
                            "choose one of its entries, or for user-defined enter a speed from 0.04 to 10.2 m/s");
  }
  return {};
}

// The owned bits (shifted down) a form value is sent as; none when it is out of range.
std::optional<int> valueOf(const ParameterField& f, const ParameterValue& v) {
  switch (f.kind) {
    case K::Integer:
    case K::Signed: {
      const auto n = parseWholeNumber(v.text);
      if (!n || *n < f.min || *n > f.max) return std::nullopt;
      // A negative signed value becomes its byte, e.g. -5 goes out as 251.
      return int(*n & 0xFF);
    }
    case K::Declination: {
      const auto code = declinationCode(v.text);
      if (!code) return std::nullopt;
      return *code;
    }
    case K::List:
      if (v.index < 0 || size_t(v.index) >= f.codes.size()) return std::nullopt;
      return f.codes[size_t(v.index)];
    case K::FlightSpeed:
      // Preset entries come first; the typed speed is used only when the user-defined entry is
      // chosen.
      if (v.index >= 0 && size_t(v.index) < f.codes.size()) return f.codes[size_t(v.index)];
      if (v.index == kUserDefinedSpeedIndex) {
        const auto code = userFlightSpeedCode(v.text);
        if (!code) return std::nullopt;
        return *code;
      }
      return std::nullopt;
  }
  return std::nullopt;
}

std::string formatOneDecimal(double value) {
  char buffer[32];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
  std::string text(buffer, r.ptr);
  // Small negatives such as -0.04 round to "-0.0", which is shown as "0.0".
  if (text == "-0.0") text = "0.0";
  return text;
}

}  // namespace

std::span<const ParameterField> parameterFields() {
  return kFields;
}

// Labels are compared untranslated, as the keys stored in kFields.
std::optional<size_t> findParameterField(std::string_view label) {
  for (size_t i = 0; i < std::size(kFields); ++i)
    if (kFields[i].label == label) return i;
  return std::nullopt;
}

ParameterForm initialParameterForm() {
  ParameterForm form(std::size(kFields));
  for (size_t i = 0; i < form.size(); ++i)
    if (kFields[i].kind == K::List || kFields[i].kind == K::FlightSpeed) form[i].index = 0;
  for (const StartValue& s : kStartValues) form[*findParameterField(s.label)].text = std::to_string(s.value);
  return form;
}

std::optional<ParameterSet> checkedParameterReply(std::span<const uint8_t> frame) {
  // The frame must be exactly 45 bytes, begin with "$PAR" and match its sum byte; otherwise it is
  // refused.
  if (frame.size() != kFrameSize || !std::equal(frame.begin(), frame.begin() + 4, "$PAR")) return std::nullopt;
  if (sumBytes(frame, 0, kFrameSize - 2) != frame[kFrameSize - 1]) return std::nullopt;
  ParameterSet set;
  // Only the parameter bytes from kParameterReplyFirstByte on are kept.
  std::copy_n(frame.begin() + kParameterReplyFirstByte, set.size(), set.begin());
  return set;
}

double declinationDegrees(uint8_t code) {
  if (code <= 100) return code * 0.1;
  if (code <= 126) return code - 100;
  if (code <= 155) return code - 156;
  return (code - 256) * 0.1;
}

std::string declinationText(uint8_t code) {
  return formatOneDecimal(declinationDegrees(code));
}

std::optional<uint8_t> declinationCode(std::string_view typed) {
  const auto micro = parseDecimalMicros(typed, true);
  // The limits are -29.9 and 26.9 degrees, expressed in millionths.
  if (!micro || *micro < int64_t(kDeclinationMinTenths) * 100000 || *micro > int64_t(kDeclinationMaxTenths) * 100000)
    return std::nullopt;
  constexpr int64_t kOne = 1000000;
  int64_t code;
  // Up to 10 degrees either way, the code is tenths truncated toward zero, so -2.35 gives -23,
  // which is byte 233. Beyond that, whole degrees are offset by 100: 15.7 gives 115, and -16.4
  // gives -116, which is byte 140 and reads back as -16.
  if (*micro >= -10 * kOne && *micro <= 10 * kOne)
    code = *micro / (kOne / 10);  // tenths, toward zero
  else if (*micro > 0)
    code = (*micro + 100 * kOne) / kOne;
  else
    code = (*micro - 100 * kOne) / kOne;
  // Masking wraps negative codes into their byte, matching declinationDegrees.
  return uint8_t(code & 0xFF);
}

std::string flightSpeedText(uint8_t code) {
  // Each code step is 0.04 m/s, so 255 shows as "10.2".
  return formatOneDecimal(code * 0.04);
}

std::optional<uint8_t> userFlightSpeedCode(std::string_view typed) {
  const auto micro = parseDecimalMicros(typed, false);
  // 0.04 m/s is one step, 10.2 m/s the largest code.
  if (!micro || *micro < 40000 || *micro > 10200000) return std::nullopt;
  // This rounds to the nearest 0.04 step, half up: 1.23 gives 30.75 + 0.5, so code 31, which shows
  // as "1.2"; 10.2 gives 255.
  return uint8_t((*micro * 25 + 500000) / 1000000);
}

std::string parameterFieldText(size_t field, const ParameterSet& set) {
  const ParameterField& f = kFields[field];
  const int bits = bitsOf(f, set);
  switch (f.kind) {
    case K::Integer:
      return std::to_string(bits);
    case K::Signed:
      // Values above 128 are shown as value - 256, as for the mixing cells.
      return std::to_string(bits <= 128 ? bits : bits - 256);
    case K::Declination:
      return declinationText(uint8_t(bits));
    case K::List: {
      const int index = listIndex(f, bits);
      // A code with no entry and no fallback index shows as empty text.
      return index < 0 ? std::string() : std::string(f.entries[size_t(index)]);
    }
    case K::FlightSpeed: {
      const int index = listIndex(f, bits);
      // For this field listIndex returns either a preset position or kUserDefinedSpeedIndex, so
      // the entry lookup stays in range.
      return index == kUserDefinedSpeedIndex ? flightSpeedText(uint8_t(bits)) : std::string(f.entries[size_t(index)]);
    }
  }
  return {};
}

std::string parameterFormText(size_t field, const ParameterValue& value) {
  const ParameterField& f = kFields[field];
  // List fields and preset speeds show their entry; a user-defined speed and every other kind show
  // the typed text.
  if (f.kind == K::List || (f.kind == K::FlightSpeed && value.index != kUserDefinedSpeedIndex))
    return value.index >= 0 && size_t(value.index) < f.entries.size() ? std::string(f.entries[size_t(value.index)])
                                                                      : std::string();
  return value.text;
}

ParameterForm parameterFormFromSet(const ParameterSet& set) {
  ParameterForm form(std::size(kFields));
  for (size_t i = 0; i < form.size(); ++i) {
    const ParameterField& f = kFields[i];
    switch (f.kind) {
      case K::List:
        form[i].index = listIndex(f, bitsOf(f, set));
        break;
      case K::FlightSpeed:
        form[i].index = listIndex(f, bitsOf(f, set));
        // A user-defined speed also gets its text from the code, so the form can show the speed.
        if (form[i].index == kUserDefinedSpeedIndex) form[i].text = flightSpeedText(uint8_t(bitsOf(f, set)));
        break;
      default:
        form[i].text = parameterFieldText(i, set);
    }
  }
  return form;
}

std::string ParameterRefusal::message() const {
  // The label is looked up as a key so it shows translated; the range text was translated when it
  // was made.
  return formatText(translatedText("tarsel::ParameterRefusal", "%s: %s. Nothing was sent."),
                    lookUpText(kFieldContext, label.c_str()).c_str(), range.c_str());
}

ParameterSetResult parameterSetFromForm(const ParameterForm& form, const std::optional<ParameterSet>& reply) {
  ParameterSetResult result;
  if (form.size() != std::size(kFields)) {
    result.refusal = ParameterRefusal{TARSEL_TEXT_NOOP("tarsel::ParameterField", "Parameters"),
                                      translatedText("tarsel::ParameterRefusal", "the form does not hold every field")};
    return result;
  }
  // Without a reply, bits that no field owns start at zero.
  ParameterSet set = reply.value_or(ParameterSet{});
  const ParameterForm shown = reply ? parameterFormFromSet(*reply) : ParameterForm{};
  for (size_t i = 0; i < form.size(); ++i) {
    // A field that still reads as the reply showed it is not checked and keeps the reply's bits.
    // For example, Aircraft Type code 9 shows "User define" and stays 9 instead of being resent as
    // 10.
    if (reply && form[i] == shown[i]) continue;
    const ParameterField& f = kFields[i];
    const auto value = valueOf(f, form[i]);
    // The first changed field that is out of range ends the conversion with a refusal and no set.
    if (!value) {
      result.refusal = ParameterRefusal{std::string(f.label), rangeText(f)};
      return result;
    }
    uint8_t& b = byteOf(set, f.replyByte);
    // The field's bits are cleared, then the shifted value is masked in. Choosing "3.65V" (code 2)
    // in byte 0xB6 gives (0xB6 & 0xF3) | 0x08 = 0xBA.
    b = uint8_t((b & ~f.mask) | ((*value << shiftOf(f.mask)) & f.mask));
  }
  result.set = set;
  return result;
}

std::array<uint8_t, kParameterGroupSize> parameterBlock(const ParameterSet& set) {
  std::array<uint8_t, kParameterGroupSize> block;
  // Each block byte is copied from the reply byte that kReplyByteOfBlockByte names for it.
  for (size_t k = 0; k < block.size(); ++k) block[k] = byteOf(set, kReplyByteOfBlockByte[k]);
  return block;
}

std::vector<ParameterDifference> parameterDifferences(const ParameterSet& sent, const ParameterSet& held) {
  std::vector<ParameterDifference> out;
  // Values with no entry text fall back to their raw number.
  auto shownText = [](size_t i, const ParameterSet& set) {
    std::string text = parameterFieldText(i, set);
    return text.empty() ? formatText(translatedText("tarsel::ParameterDifference", "value %d"), bitsOf(kFields[i], set))
                        : text;
  };
  for (size_t i = 0; i < std::size(kFields); ++i)
    if (bitsOf(kFields[i], sent) != bitsOf(kFields[i], held))
      out.push_back({std::string(kFields[i].label), shownText(i, sent), shownText(i, held)});
  // Bits that no field owns are compared too, labelled by their reply byte number, so a changed
  // hidden bit still shows.
  for (uint8_t replyByte : kReplyByteOfBlockByte) {
    uint8_t owned = 0;
    for (const ParameterField& f : kFields)
      if (f.replyByte == replyByte) owned |= f.mask;
    const uint8_t s = byteOf(sent, replyByte) & ~owned, h = byteOf(held, replyByte) & ~owned;
    if (s != h)
      out.push_back({formatText(translatedText("tarsel::ParameterDifference", "reply byte %d"), int(replyByte)),
                     std::to_string(s), std::to_string(h)});
  }
  return out;
}

std::string differencesText(const std::vector<ParameterDifference>& differences) {
  std::string text;
  for (const ParameterDifference& d : differences) {
    // Entries are joined with "; " into one line.
    if (!text.empty()) text += "; ";
    // Labels and list entries are keys; other words were translated as they were made.
    text += formatText(translatedText("tarsel::ParameterDifference", "%s (sent %s, AP holds %s)"),
                       lookUpText(kFieldContext, d.label.c_str()).c_str(),
                       lookUpText(kFieldContext, d.sent.c_str()).c_str(),
                       lookUpText(kFieldContext, d.held.c_str()).c_str());
  }
  return text;
}

}  // namespace tarsel
