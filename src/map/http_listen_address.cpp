/*
 * Parses, formats and reads the HTTP server's listen address as "a.b.c.d:port" in host byte order.
 * readHttpListenAddress falls back to the struct default when the stored text does not parse.
 */
#include "map/http_listen_address.h"

#include <arpa/inet.h>

#include <charconv>

#include "base/profile.h"

namespace tarsel {

std::optional<HttpListenAddress> parseHttpListenAddress(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  size_t colon = text.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string host(text.substr(0, colon));
  std::string_view portText = text.substr(colon + 1);
  in_addr addr{};
  if (::inet_pton(AF_INET, host.c_str(), &addr) != 1) return std::nullopt;
  unsigned port = 0;
  auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
  if (portText.empty() || ec != std::errc() || end != portText.data() + portText.size() || port > 65535)
    return std::nullopt;
  return HttpListenAddress{ntohl(addr.s_addr), static_cast<uint16_t>(port)};
}

std::string formatHttpListenAddress(const HttpListenAddress& address) {
  // htonl undoes the ntohl of parsing, so inet_ntop prints the dotted form again.
  in_addr addr{htonl(address.address)};
  char text[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &addr, text, sizeof text);
  return std::string(text) + ":" + std::to_string(address.port);
}

HttpListenAddress readHttpListenAddress(const Profile& profile) {
  std::string text = profile.getString(kHttpServerSection, kHttpServerKey, kDefaultHttpServerText);
  if (auto parsed = parseHttpListenAddress(text)) return *parsed;
  return HttpListenAddress{};
}

}  // namespace tarsel
