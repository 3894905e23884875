#pragma once

#include <cstdint>

#include "link/frames/command_frame.h"

namespace tarsel {

// The neutral stick values the keep-alive sends when the AP is under stick
// control from the station but no joystick steers it.
inline constexpr int kNeutralStick[4] = {1500, 1500, 1500, 1550};
// The control mode (status byte 53) in which the AP takes the station's sticks.
inline constexpr uint8_t kStationStickControlMode = 1;

// What the main window sends every second so that the AP knows the station is
// there: the neutral stick frame while the AP takes the station's sticks and no
// joystick is ticked, otherwise 30 zero bytes.
CommandFrame keepAliveFrame(uint8_t lastControlMode, bool joystickEnabled);

}  // namespace tarsel
