#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace tarsel {

inline constexpr std::string_view kHttpServerName = "Petrel HttpServer";
inline constexpr std::string_view kDefaultPage = "petrel.html";
inline constexpr std::string_view kErrorPageType = "text/html; charset=utf-8";

// "Sun, 13 Dec 2026 07:36:16 GMT": English names whatever the locale.
std::string httpDate(std::time_t when);

// By the extension (lower-case, without the dot); "application/octet-stream"
// for any other.
std::string_view contentTypeFor(std::string_view extension);

// The reason phrase the server gives with a status.
std::string_view reasonFor(int status);

struct ResponseHead {
  int status = 200;
  std::string_view contentType;
  size_t contentLength = 0;
  std::optional<std::time_t> lastModified;
  bool close = false;  // says "Connection: close"
};

// The header lines in the server's fixed order, ending with the empty line.
void appendResponseHead(std::string& out, const ResponseHead& head, std::string_view date);

// The body of an error page: code, reason and detail in the server's HTML.
std::string errorPageBody(int status);
// A whole error response: head and body.
std::string errorResponse(int status, std::string_view date, bool close);

// Where a target that names no file is sent. The referer is used only when it
// comes from this very server (it begins with "http://" + host); otherwise the
// default page of the target's folder on this host.
std::string redirectLocation(std::string_view host, std::string_view referer, std::string_view path);
// A whole redirect response (302, no body).
std::string redirectResponse(std::string_view location, std::string_view date, bool close);

// A Host header the server can put in a location: a name or address with an
// optional port, nothing else.
bool isValidHost(std::string_view host);

}  // namespace tarsel
