#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "link/frames/command_frame.h"
#include "link/frames/downlink_builders.h"

namespace tarsel {

// The AP's parameter set as the "Parameters" dialog shows and edits it. Every
// field is a row of one table: the reply byte it lives in, the bits it owns
// there, how those bits read as text, and the range a typed value must keep to.
// Values are worked on in the reply's byte order; the 20-byte block of the
// write command is a permutation of it (kReplyByteOfBlockByte).

enum class ParameterKind {
  Integer,      // unsigned "%d" of the owned bits, range min..max
  Signed,       // 129..255 read as value - 256; typed -127..128
  Declination,  // the declination code; typed -29.9..26.9 degrees
  List,         // an entry of `entries`, by the codes in `codes`
  FlightSpeed,  // a list of presets, else "user-defined" with the speed typed beside it
};

// Labels and list entries are keys, marked in this context and translated where shown.
inline constexpr const char* kParameterFieldContext = "tarsel::ParameterField";

struct ParameterField {
  std::string_view label;
  uint8_t replyByte = 0;  // 4..43
  uint8_t mask = 0xFF;    // the bits the field owns in its byte
  ParameterKind kind = ParameterKind::Integer;
  bool hidden = false;  // shown only in the hidden mode
  int min = 0, max = 255;
  std::span<const std::string_view> entries = {};
  // For lists: the value (the owned bits, shifted down) each entry is sent as.
  std::span<const uint8_t> codes = {};
  // For lists: the entry a value that no code names selects; -1: none.
  int otherIndex = -1;
};

// Every field, visible ones in the dialog's order first, then the hidden ones.
std::span<const ParameterField> parameterFields();
// By label; none for a name the dialog does not have.
std::optional<size_t> findParameterField(std::string_view label);

// The typed value of the extra edit of "Max Flight Speed" is only used when the
// list selects this entry.
inline constexpr int kUserDefinedSpeedIndex = 5;
// Typing this into "Cell Num" and pressing Get opens the hidden mode.
inline constexpr std::string_view kHiddenModeKey = "4721";

// What the dialog holds in one field: an edit's text, or a list's selection
// (-1: none). For "Max Flight Speed" both: the list, and the extra edit's text.
struct ParameterValue {
  std::string text;
  int index = -1;
  bool operator==(const ParameterValue&) const = default;
};
using ParameterForm = std::vector<ParameterValue>;  // one per parameterFields() entry

// The dialog before any reply: lists at their first entry, visible edits empty,
// hidden fields at the starting values.
ParameterForm initialParameterForm();

// The AP's set, reply bytes 4..43, out of a "$PAR" frame that is 45 bytes long
// with the sum of bytes 0..43 in byte 44. Over WiFi the frame arrives unchecked,
// so every consumer checks it here; none for anything else.
std::optional<ParameterSet> checkedParameterReply(std::span<const uint8_t> frame);

ParameterForm parameterFormFromSet(const ParameterSet& set);
// The field's text as the dialog shows it for the set (a list: its entry text,
// "" for none; "Max Flight Speed" user-defined: the speed in m/s).
std::string parameterFieldText(size_t field, const ParameterSet& set);
// The field's value as the form holds it, in the same words.
std::string parameterFormText(size_t field, const ParameterValue& value);

// The declination code: read as degrees, and the code typed degrees go out as.
double declinationDegrees(uint8_t code);
std::string declinationText(uint8_t code);  // "%.1lf", locale-free
// A decimal number (sign, digits, one period) from -29.9 to 26.9; none outside
// (27 would go out as 127, which the AP reads as -29).
std::optional<uint8_t> declinationCode(std::string_view typed);
// The speed text of the extra edit ("%.1f" of code x 0.04) and the code of a
// typed speed: 0.04..10.2 m/s, times 25, rounded.
std::string flightSpeedText(uint8_t code);
std::optional<uint8_t> userFlightSpeedCode(std::string_view typed);

// Why a form cannot be sent: the field and the values it takes.
struct ParameterRefusal {
  std::string label;
  std::string range;
  std::string message() const;  // "Roll Sensitivity: enter a whole number from 0 to 255. Nothing was sent."
};

struct ParameterSetResult {
  std::optional<ParameterSet> set;
  std::optional<ParameterRefusal> refusal;
};

// The set a Send writes. Every field is checked first; the first one out of its
// range refuses the whole send. With a reply, a field the operator has not
// changed since (its value equal to what the reply filled in) keeps the reply's
// bits, and a changed one replaces only its own bits; without one every field
// writes its bits over zeros.
ParameterSetResult parameterSetFromForm(const ParameterForm& form, const std::optional<ParameterSet>& reply);

// The write command's 20 bytes, and the set bytes they came from.
std::array<uint8_t, kParameterGroupSize> parameterBlock(const ParameterSet& set);

// A field the AP holds otherwise than it was sent.
struct ParameterDifference {
  std::string label;
  std::string sent;
  std::string held;
};
// Compares the bytes the block carries; bits no field owns are named by their
// reply byte ("reply byte 5").
std::vector<ParameterDifference> parameterDifferences(const ParameterSet& sent, const ParameterSet& held);
// "Roll Sensitivity (sent 70, AP holds 60); ..."
std::string differencesText(const std::vector<ParameterDifference>& differences);

}  // namespace tarsel
