#pragma once

#include <array>

#include "input/game_gan_settings.h"
#include "link/frames/command_frame.h"

namespace tarsel {

// Four values in StickAxis order (X, Y, slider, Rz).
using StickAxes = std::array<int, kStickAxisCount>;

// A device reports -32768..32767 per axis.
inline constexpr int kDeviceAxisFull = 32767;
// The pulse widths the AP takes, in microseconds.
inline constexpr int kPulseCentre = 1500;
inline constexpr int kPulseHalfRange = 500;
inline constexpr int kPulseMin = 1000;
inline constexpr int kPulseMax = 2000;

// The device's own scaling: each axis to -MaxValue..+MaxValue, with the
// platform dead zone of Zero/10000 of the range on X, Y and Rz (Rz by "Zero4")
// and the travel beyond it stretched to the full range; the slider has none.
StickAxes scaleDeviceAxes(const StickAxes& raw, const GameGanSettings& settings);

// The station's own steps on axis units: reverse, the software dead zones
// (X by "Zero1", Y by "Zero2", the slider by "Zero4", Rz none).
StickAxes correctAxes(const StickAxes& axes, const GameGanSettings& settings);

// Corrected axis units to pulse widths, in integer arithmetic truncating
// toward zero, held to 1000..2000 whatever the settings.
StickAxes axesToPulses(const StickAxes& axes, const GameGanSettings& settings);

struct StickReading {
  StickAxes axes{};    // corrected, X Y slider Rz
  StickAxes pulses{};  // X Y slider Rz
};
StickReading readSticks(const StickAxes& raw, const GameGanSettings& settings);

// The stick frame: Rz, X, Y, slider.
CommandFrame stickFrame(const StickAxes& pulses);

// The neutral frame the station sends when it stops steering.
CommandFrame neutralStickFrame();

}  // namespace tarsel
