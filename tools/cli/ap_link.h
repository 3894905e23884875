#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "common/link_options.h"

namespace tarsel {
class DownlinkDispatcher;
class MapPage;
}  // namespace tarsel

namespace tarsel::cli {

// The tool's data connection to the AP: commands out, and every downlink frame
// handed to the station's dispatcher on the calling thread, as the station's
// links do.
class ApLink {
 public:
  virtual ~ApLink() = default;
  // The frame's bytes exactly; false when the link could not take them.
  virtual bool send(std::span<const uint8_t> bytes) = 0;
  // Waits at most timeoutMs for the AP and handles every frame that completed.
  // false once the link has failed for good (a serial device unplugged).
  virtual bool pump(int timeoutMs) = 0;
};

// Null with the reason when the link cannot be opened.
std::unique_ptr<ApLink> openApLink(const ToolLink& link, DownlinkDispatcher& dispatcher, MapPage& map,
                                   std::string& error);

}  // namespace tarsel::cli
