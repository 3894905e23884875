#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/sim_config.h"

namespace tarsel::sim {

// An IPv4 address and port, host byte order.
struct Endpoint {
  uint32_t address = 0;
  uint16_t port = 0;

  friend bool operator==(const Endpoint&, const Endpoint&) = default;
};

// "a.b.c.d:port", numeric only. Port 0 (the system's choice) only when allowed.
std::optional<Endpoint> parseEndpoint(std::string_view text, bool allowPortZero);
std::string formatEndpoint(const Endpoint& endpoint);

enum class TransportKind { Pty, Serial, Udp };

// The command line of tarsel-sim.
struct SimOptions {
  static constexpr uint32_t kDefaultBaud = 115200;
  // Where a WiFi bridge listens, and where the station listens, on this machine.
  static constexpr Endpoint kDefaultListen = {0x7F000001u, 55555};
  static constexpr Endpoint kDefaultStation = {0x7F000001u, 9000};
  // A saturated 115200-baud line carries about 116 status frames a second; the
  // bridge's UDP can carry more, and load tests of the station go beyond that.
  static constexpr double kMaxRateHz = 1000.0;

  TransportKind transport = TransportKind::Pty;
  std::string ptyPath;
  std::string serialDevice;
  uint32_t baud = kDefaultBaud;
  Endpoint listen = kDefaultListen;
  Endpoint station = kDefaultStation;
  SimConfig config;
  std::optional<double> durationS;
  std::string logPath;
  // A .skw or .rw file the AP holds as its path at start.
  std::string pathFile;
  std::string parameterTableFile;
  bool help = false;
};

struct SimOptionsResult {
  std::optional<SimOptions> options;
  std::string error;  // when options is empty
};

// The arguments after the program name.
SimOptionsResult parseSimOptions(const std::vector<std::string>& args);
std::string_view simUsage();

}  // namespace tarsel::sim
