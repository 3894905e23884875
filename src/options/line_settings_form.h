#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_catalogue.h"
#include "link/serial/comm_config.h"

namespace tarsel {

// The "Config" dialog's fields over a stored "COMCONF" record: baud rate,
// data bits, parity, stop bits and flow control. Only what the port adapter can
// apply here is offered; a stored value it cannot apply is listed as such and
// kept unless the operator picks another. The result changes only the fields
// the operator changed, so every other byte of the record stays as it was.
class LineSettingsForm {
 public:
  enum Field { kDataBits, kParity, kStopBits, kFlowControl, kFieldCount };
  struct Choice {
    std::string label;
    int code;  // the record's own value (for flow control: one of kFlow*)
    bool available;
  };
  static constexpr int kFlowNone = 0, kFlowXonXoff = 1, kFlowHardware = 2, kFlowOther = 3;

  LineSettingsForm(const CommConfig& stored, const SerialLineCapabilities& capabilities);

  // The rates the baud box lists; any other positive integer may be typed.
  static const std::vector<uint32_t>& standardBaudRates();

  const std::string& baudText() const { return baudText_; }
  void setBaudText(std::string text) { baudText_ = std::move(text); }
  const std::vector<Choice>& choices(Field field) const { return fields_[field].choices; }
  int index(Field field) const { return fields_[field].current; }
  void setIndex(Field field, int index);

  // 115200 baud, 8 data bits, no parity, one stop bit, no flow control.
  void restoreDefaults();

  // A changed baud rate must be a positive integer.
  std::optional<std::string> validate() const;
  CommConfig result() const;

 private:
  struct ChoiceField {
    std::vector<Choice> choices;
    int initial = 0;
    int current = 0;
  };
  void select(Field field, int code);

  CommConfig stored_;
  std::string storedBaudText_;
  std::string baudText_;
  std::array<ChoiceField, kFieldCount> fields_;
};

inline constexpr std::string_view kBaudRateText =
    TARSEL_TEXT_NOOP("tarsel::LineSettingsForm", "Please enter the baud rate as a positive integer.");

}  // namespace tarsel
