/*
 * Turns the stored port name into a device path: the profile value, or "COM1", goes through
 * devicePathForPort, which keeps paths, maps COMn to /dev/ttyS(n−1) and puts other names under
 * /dev.
 */
#include "link/serial/port_name.h"

#include <cctype>
#include <charconv>

#include "base/profile.h"

namespace tarsel {

std::string storedPortName(const Profile& profile) {
  return profile.getString("Settings", "COMPORT", kDefaultPortName);
}

std::string devicePathForPort(std::string_view name) {
  if (name.find('/') != std::string_view::npos) return std::string(name);
  auto lower = [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); };
  if (name.size() > 3 && lower(name[0]) == 'c' && lower(name[1]) == 'o' && lower(name[2]) == 'm') {
    std::string_view digits = name.substr(3);
    unsigned number = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // "com3" gives 3, so /dev/ttyS2; "COM0" and "COM3a" fail a check and become /dev/COM0 and
    // /dev/COM3a.
    if (ec == std::errc() && end == digits.data() + digits.size() && number >= 1 &&
        std::isdigit(static_cast<unsigned char>(digits[0])))
      return "/dev/ttyS" + std::to_string(number - 1);
  }
  return "/dev/" + std::string(name);
}

}  // namespace tarsel
