/*
 * Decides whether the AP runs new-generation firmware by comparing its reported version with
 * kLastOldFirmware, and builds the editors' rules line.
 */
#include "path/ap_firmware.h"

#include "base/text_catalogue.h"

namespace tarsel {

bool isNewFirmware(std::optional<int> apVersion) {
  return apVersion && *apVersion > kLastOldFirmware;
}

std::string firmwareRulesText(std::optional<int> apVersion) {
  if (!apVersion)
    return formatText(translatedText("Waypoint", "No AP status yet: firmware %d or older assumed"), kLastOldFirmware);
  return formatText(translatedText("Waypoint", "AP version %d"), *apVersion);
}

}  // namespace tarsel
