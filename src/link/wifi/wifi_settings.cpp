/*
 * Turns the "WifiPeer" profile text into an IPv4 address and port in host byte order, and turns a
 * peer back into text. readWifiSettings passes the stored text through parseWifiPeer and
 * range-checks the local port, keeping each default when its value is refused. formatWifiPeer
 * writes the same "a.b.c.d:port" form that the parser reads.
 */
#include "link/wifi/wifi_settings.h"

#include <arpa/inet.h>

#include <charconv>

#include "base/profile.h"

namespace tarsel {
namespace {

std::string_view trimmed(std::string_view text) {
  const std::string_view blanks = " \t\r\n";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// A port written as decimal digits only, 1..65535.
std::optional<uint16_t> parsePort(std::string_view text) {
  // Five digits at most already covers 65535; a sign or a blank makes from_chars fail or stop
  // short of the end.
  if (text.empty() || text.size() > 5) return std::nullopt;
  unsigned value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value == 0 || value > 65535) return std::nullopt;
  return uint16_t(value);
}

}  // namespace

std::optional<WifiPeer> parseWifiPeer(std::string_view text) {
  text = trimmed(text);
  WifiPeer peer{0, WifiSettings::kDefaultPeerPort};
  std::string_view host = text;
  if (size_t colon = text.find(':'); colon != std::string_view::npos) {
    host = text.substr(0, colon);
    auto port = parsePort(text.substr(colon + 1));
    if (!port) return std::nullopt;
    peer.port = *port;
  }
  // inet_pton takes only the strict dotted form (no octal, no short forms).
  if (host.empty() || host.size() > 15) return std::nullopt;
  in_addr address{};
  if (inet_pton(AF_INET, std::string(host).c_str(), &address) != 1) return std::nullopt;
  peer.address = ntohl(address.s_addr);
  if (peer.address == INADDR_ANY || peer.address == INADDR_BROADCAST) return std::nullopt;
  return peer;
}

std::string formatWifiPeer(const WifiPeer& peer) {
  const uint32_t a = peer.address;
  return std::to_string(a >> 24) + "." + std::to_string((a >> 16) & 0xFF) + "." + std::to_string((a >> 8) & 0xFF) +
         "." + std::to_string(a & 0xFF) + ":" + std::to_string(peer.port);
}

WifiSettings readWifiSettings(const Profile& profile) {
  WifiSettings settings;
  // A stored peer that does not parse leaves the struct's default peer in place.
  if (auto peer = parseWifiPeer(profile.getString(kWifiSection, kWifiPeerKey, kDefaultWifiPeerText))) {
    settings.peer = *peer;
  }
  int localPort = profile.getInt(kWifiSection, kWifiLocalPortKey, WifiSettings::kDefaultLocalPort);
  // Zero, negative or too large values keep kDefaultLocalPort.
  if (localPort >= 1 && localPort <= 65535) settings.localPort = uint16_t(localPort);
  return settings;
}

}  // namespace tarsel
