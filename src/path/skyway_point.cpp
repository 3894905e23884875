#include "path/skyway_point.h"

#include <cmath>
#include <cstdio>

namespace tarsel {

const char* speedChoiceText(uint8_t speedCode) {
  for (const SpeedPreset& preset : kSpeedPresets)
    if (preset.code == speedCode) return preset.text;
  return kUserDefinedSpeedText;
}

std::string speedText(uint8_t speedCode) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", speedCode * 0.04);
  return text;
}

uint8_t userSpeedCode(double metresPerSecond) {
  double scaled = std::trunc(metresPerSecond * 25);
  // Out of the int range (or not a number) the conversion would be undefined;
  // such speeds cannot be typed in the box anyway.
  if (!(std::fabs(scaled) < 2147483648.0)) return 0;
  return uint8_t(uint32_t(int32_t(scaled)));
}

std::string altitudeText(int32_t altitude) {
  return altitude == kDefaultAltitude ? "Default" : std::to_string(altitude);
}

}  // namespace tarsel
