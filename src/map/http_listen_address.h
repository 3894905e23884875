#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarsel {

class Profile;

// Where the HTTP server listens; host byte order.
struct HttpListenAddress {
  uint32_t address = 0;  // every local address
  uint16_t port = 8001;

  friend bool operator==(const HttpListenAddress&, const HttpListenAddress&) = default;
};

inline constexpr std::string_view kHttpServerSection = "Settings";
inline constexpr std::string_view kHttpServerKey = "HttpServer";
inline constexpr std::string_view kDefaultHttpServerText = "0.0.0.0:8001";

// "a.b.c.d:port" with a numeric IPv4 address, blanks around it allowed; port 0
// takes any free port.
std::optional<HttpListenAddress> parseHttpListenAddress(std::string_view text);
std::string formatHttpListenAddress(const HttpListenAddress& address);

// "Settings"/"HttpServer"; a missing or malformed value gives "0.0.0.0:8001".
HttpListenAddress readHttpListenAddress(const Profile& profile);

}  // namespace tarsel
