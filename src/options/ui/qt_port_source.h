#pragma once

#include "options/com_port_options.h"

namespace tarsel {

// The serial ports the serial port library finds, by their device names
// ("ttyUSB0"), in the library's order.
class QtPortSource : public PortSource {
 public:
  std::vector<std::string> ports() const override;
};

}  // namespace tarsel
