/*
 * Builds the keep-alive command: neutral sticks while the AP takes the station's sticks unsteered,
 * otherwise a default frame.
 */
#include "link/keep_alive.h"

namespace tarsel {

CommandFrame keepAliveFrame(uint8_t lastControlMode, bool stationSteering) {
  if (lastControlMode == kStationStickControlMode && !stationSteering) {
    const int values[kStickValueCount] = {kNeutralStick[0], kNeutralStick[1], kNeutralStick[2], kNeutralStick[3]};
    return stickCommand(values, 0, 0);
  }
  return CommandFrame{};
}

}  // namespace tarsel
