#pragma once

#include <string>
#include <string_view>

namespace tarsel {

class Profile;

// The port a new station opens when none has been chosen.
inline constexpr std::string_view kDefaultPortName = "COM1";

// "Settings"/"COMPORT", or "COM1" when absent.
std::string storedPortName(const Profile& profile);

// The device behind a stored port name. Names carried over from a Windows
// station keep working: "COMn" (any letter case, n ≥ 1) is the n-th serial
// device /dev/ttyS(n−1). Any other name without a '/' is a device under /dev
// ("ttyUSB0"); a name with a '/' is a full path, as it is.
std::string devicePathForPort(std::string_view portName);

}  // namespace tarsel
