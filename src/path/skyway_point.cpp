#include "path/skyway_point.h"

namespace tarsel {

const char* speedChoiceText(uint8_t speedCode) {
  for (const SpeedPreset& preset : kSpeedPresets)
    if (preset.code == speedCode) return preset.text;
  return kUserDefinedSpeedText;
}

std::string speedText(uint8_t speedCode) {
  // Hundredths of a m/s; code x 4 is even, so rounding to tenths never meets a tie.
  const int tenths = (speedCode * 4 + 5) / 10;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::optional<uint8_t> userSpeedCode(std::string_view typed) {
  // Nine decimals are enough: the bounds and every code step (0.04) have two, so
  // cutting further digits can move neither a comparison nor the integer part.
  constexpr int kDecimals = 9;
  constexpr uint64_t kScale = 1'000'000'000;
  const size_t point = typed.find('.');
  const std::string_view whole = typed.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : typed.substr(point + 1);
  if (whole.empty() && fraction.empty()) return std::nullopt;
  if (whole.size() > 3) return std::nullopt;  // far beyond the range, and keeps the sums small
  uint64_t value = 0;                          // m/s x kScale
  for (char c : whole) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + uint64_t(c - '0');
  }
  value *= kScale;
  uint64_t digitScale = kScale;
  for (size_t i = 0; i < fraction.size(); ++i) {
    const char c = fraction[i];
    if (c < '0' || c > '9') return std::nullopt;
    if (int(i) < kDecimals) {
      digitScale /= 10;
      value += uint64_t(c - '0') * digitScale;
    }
  }
  if (value * 100 < 4 * kScale || value * 10 > 102 * kScale) return std::nullopt;
  return uint8_t(value * 25 / kScale);
}

std::string altitudeText(int32_t altitude) {
  return altitude == kDefaultAltitude ? translatedText("Waypoint", "Default") : std::to_string(altitude);
}

}  // namespace tarsel
