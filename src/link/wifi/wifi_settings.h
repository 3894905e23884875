#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarsel {

class Profile;

// Where the WiFi bridge is and which local port the station listens on.
// Addresses and ports are in host byte order.
struct WifiPeer {
  uint32_t address = 0;
  uint16_t port = 0;

  friend bool operator==(const WifiPeer&, const WifiPeer&) = default;
};

struct WifiSettings {
  // The bridge's factory address, and the port the AP sends to.
  static constexpr uint32_t kDefaultPeerAddress = (192u << 24) | (168u << 16) | (1u << 8) | 254u;
  static constexpr uint16_t kDefaultPeerPort = 55555;
  static constexpr uint16_t kDefaultLocalPort = 9000;

  WifiPeer peer{kDefaultPeerAddress, kDefaultPeerPort};
  // 0 lets the system choose (tests); the settings never give 0.
  uint16_t localPort = kDefaultLocalPort;
};

inline constexpr std::string_view kWifiSection = "Settings";
inline constexpr std::string_view kWifiPeerKey = "WifiPeer";
inline constexpr std::string_view kWifiLocalPortKey = "WifiLocalPort";
inline constexpr std::string_view kDefaultWifiPeerText = "192.168.1.254:55555";

// "a.b.c.d:port" or "a.b.c.d" (the default port), blanks around it allowed. Only
// a numeric IPv4 address is accepted, so start-up never waits for a name lookup;
// the unspecified and broadcast addresses and port 0 are refused.
std::optional<WifiPeer> parseWifiPeer(std::string_view text);
std::string formatWifiPeer(const WifiPeer& peer);

// "Settings"/"WifiPeer" and "Settings"/"WifiLocalPort"; a missing or malformed
// value gives its default.
WifiSettings readWifiSettings(const Profile& profile);

}  // namespace tarsel
