#pragma once

#include <string>
#include <utility>
#include <vector>

#include "options/com_port_options.h"

namespace tarsel::test {

// The system's serial ports as a test lists them, in enumeration order.
class FakePortSource : public PortSource {
 public:
  explicit FakePortSource(std::vector<std::string> ports = {}) : ports_(std::move(ports)) {}
  std::vector<std::string> ports() const override { return ports_; }

 private:
  std::vector<std::string> ports_;
};

}  // namespace tarsel::test
