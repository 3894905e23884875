#pragma once

#include <optional>
#include <string>

namespace tarsel {

// The last firmware of the old generation: above it a point's speed code is its
// leg speed, at or below it the circle flag.
inline constexpr int kLastOldFirmware = 120909;

// The version is none until the AP sent a status record; an unknown AP is
// treated as old, which is also what the comparison with no number says.
bool isNewFirmware(std::optional<int> apVersion);

// The line the waypoint editors show, naming the rules they follow:
// "AP version 121005", or "No AP status yet: firmware 120909 or older assumed",
// in the edition's words.
std::string firmwareRulesText(std::optional<int> apVersion);

}  // namespace tarsel
