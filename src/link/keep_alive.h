#pragma once

#include <cstdint>

#include "link/frames/command_frame.h"

namespace tarsel {

// The neutral stick values the keep-alive sends when the AP is under stick
// control from the station but no joystick steers it.
inline constexpr int kNeutralStick[4] = {1500, 1500, 1500, 1550};
// The control mode (status byte 53) in which the AP takes the station's sticks.
inline constexpr uint8_t kStationStickControlMode = 1;

// The station steers only with "Enable Joystick " ticked and a device to read:
// a ticked box with no device sends no sticks at all.
inline bool stationSteers(bool joystickEnabled, bool devicePresent) {
  return joystickEnabled && devicePresent;
}

// What the main window sends every second so that the AP knows the station is
// there: the neutral stick frame while the AP takes the station's sticks and the
// station does not steer, otherwise 30 zero bytes. Without the neutral frame a
// ticked box with no joystick would leave the AP with no stick values at all.
CommandFrame keepAliveFrame(uint8_t lastControlMode, bool stationSteering);

}  // namespace tarsel
