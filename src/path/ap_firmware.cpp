#include "path/ap_firmware.h"

namespace tarsel {

bool isNewFirmware(std::optional<int> apVersion) {
  return apVersion && *apVersion > kLastOldFirmware;
}

std::string firmwareRulesText(std::optional<int> apVersion) {
  if (!apVersion) return "No AP status yet: firmware " + std::to_string(kLastOldFirmware) + " or older assumed";
  return "AP version " + std::to_string(*apVersion);
}

}  // namespace tarsel
