#include "input/stick_correction.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "link/keep_alive.h"

namespace tarsel {
namespace {

// A dead zone in ten-thousandths of the range, as the device sets it.
constexpr double kDeadZoneUnits = 10000.0;

// The axis whose dead zone the device applies, by stick axis; the slider has none.
constexpr int kDeviceDeadZoneKey[kStickAxisCount] = {kStickX, kStickY, -1, kStickRz};
// The software dead zone's key by stick axis: the slider uses the twist axis's, Rz none.
constexpr int kSoftDeadZoneKey[kStickAxisCount] = {kStickX, kStickY, kStickRz, -1};

int divisor(const GameGanSettings& settings, size_t axis) {
  // Settings that bypassed loading still never divide by zero.
  const int max = settings.maxValue[axis];
  return max >= 1 && max <= kMaxMaxValue ? max : kDefaultMaxValue;
}

}  // namespace

StickAxes scaleDeviceAxes(const StickAxes& raw, const GameGanSettings& settings) {
  StickAxes out{};
  for (size_t i = 0; i < out.size(); ++i) {
    double f = std::clamp(double(raw[i]) / kDeviceAxisFull, -1.0, 1.0);
    if (const int key = kDeviceDeadZoneKey[i]; key >= 0) {
      const double d = std::max(0, settings.zero[size_t(key)]) / kDeadZoneUnits;
      if (d >= 1.0 || std::fabs(f) <= d)
        f = 0;
      else
        f = std::copysign((std::fabs(f) - d) / (1.0 - d), f);
    }
    out[i] = int(std::lround(f * divisor(settings, i)));
  }
  return out;
}

StickAxes correctAxes(const StickAxes& axes, const GameGanSettings& settings) {
  StickAxes out = axes;
  for (size_t i = 0; i < out.size(); ++i) {
    if (settings.reverse[i]) out[i] = -out[i];
    if (const int key = kSoftDeadZoneKey[i]; key >= 0 && std::abs(out[i]) <= settings.zero[size_t(key)]) out[i] = 0;
  }
  return out;
}

StickAxes axesToPulses(const StickAxes& axes, const GameGanSettings& settings) {
  StickAxes out{};
  for (size_t i = 0; i < out.size(); ++i) {
    const long long pulse = (long long)axes[i] * kPulseHalfRange / divisor(settings, i) + kPulseCentre;
    out[i] = int(std::clamp<long long>(pulse, kPulseMin, kPulseMax));
  }
  return out;
}

StickReading readSticks(const StickAxes& raw, const GameGanSettings& settings) {
  StickReading r;
  r.axes = correctAxes(scaleDeviceAxes(raw, settings), settings);
  r.pulses = axesToPulses(r.axes, settings);
  return r;
}

CommandFrame stickFrame(const StickAxes& pulses) {
  const int values[kStickValueCount] = {pulses[kStickRz], pulses[kStickX], pulses[kStickY], pulses[kStickSlider]};
  return stickCommand(values, 0, 0);
}

CommandFrame neutralStickFrame() {
  const int values[kStickValueCount] = {kNeutralStick[0], kNeutralStick[1], kNeutralStick[2], kNeutralStick[3]};
  return stickCommand(values, 0, 0);
}

}  // namespace tarsel
