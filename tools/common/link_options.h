#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/wifi/wifi_settings.h"

namespace tarsel {

// The data connection a command-line tool talks to the AP over, as the
// station's own two: a serial line, or the WiFi bridge over UDP.
struct ToolLink {
  enum class Kind { Serial, Udp };
  static constexpr uint32_t kDefaultBaud = 115200;

  Kind kind = Kind::Udp;
  std::string device;
  uint32_t baud = kDefaultBaud;
  // The station's defaults: the bridge's factory address, local port 9000.
  WifiSettings wifi;

  std::string describe() const;
};

struct LinkOptionsResult {
  std::optional<ToolLink> link;  // empty: error says why (exit status 2)
  std::string error;
  std::vector<std::string> rest;  // the arguments that are not link options, in order
};

// Takes `--serial DEV [--baud N]` or `--udp [--peer ADDR:PORT] [--local-port N]`
// out of a command's arguments; exactly one link must be named.
LinkOptionsResult parseLinkOptions(const std::vector<std::string>& args);

// The usage lines for the link options.
std::string_view linkOptionsUsage();

}  // namespace tarsel
