/*
 * Builds the bytes of the server's answers: status lines and header blocks, HTML error pages, 302
 * redirects, HTTP dates and content types by extension, plus the check a Host value must pass
 * before it can go into a Location. The status table supplies each reason phrase and error-page
 * detail, and any status missing from it is treated as 500. appendResponseHead is shared by file
 * answers, error pages and CGI output, while redirectResponse writes its own fixed head with a
 * zero length. All of it is string work with no shared state.
 */
#include "map/http_response.h"

#include <array>
#include <cctype>
#include <cstdio>

namespace tarsel {
namespace {

// Indexed by tm_wday and tm_mon, which the modulo in httpDate keeps in range, so day and month
// names never follow the locale.
constexpr std::array<const char*, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

struct StatusText {
  int status;
  std::string_view reason;
  std::string_view detail;
};

// Reason phrase and error-page detail for each status the server sends; textFor searches it in
// order.
constexpr std::array<StatusText, 8> kStatusTexts = {{
    {200, "OK", ""},
    {302, "Redirect Page", ""},
    {400, "Bad Request", "The request could not be understood."},
    {404, "未找到", "您要查看的网页可能已被删除、名称已被更改，或者暂时不可用。"},
    {413, "Payload Too Large", "The request body is larger than the server takes."},
    {431, "Request Header Fields Too Large", "The request head is larger than the server takes."},
    {500, "内部错误", "内部服务器错误！"},
    {503, "Service Unavailable", "The server is stopping."},
}};

// Unknown statuses fall back to entry 6, the 500 row: reasonFor(418) gives that row's reason, and
// errorResponse(418, ...) sends a whole 500 answer.
const StatusText& textFor(int status) {
  for (const StatusText& t : kStatusTexts)
    if (t.status == status) return t;
  return kStatusTexts[6];
}

// Catches a byte below 0x20 or DEL, so a referer carrying CR or LF is never copied into the
// Location line.
bool hasControl(std::string_view s) {
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

// path + "/" + the default page, without doubling a "/" the path ends with.
std::string folderPage(std::string_view path) {
  // Examples: "maps" and "maps/" both give "maps/petrel.html"; an empty path gives "/petrel.html".
  std::string out(path);
  if (out.empty() || out.back() != '/') out += '/';
  out += kDefaultPage;
  return out;
}

}  // namespace

std::string httpDate(std::time_t when) {
  std::tm tm{};
  // gmtime_r converts to UTC into the local tm only, so the loop thread and CGI workers can format
  // dates at the same time.
  gmtime_r(&when, &tm);
  char text[40];
  std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[tm.tm_wday % 7], tm.tm_mday,
                kMonths[tm.tm_mon % 12], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return text;
}

std::string_view contentTypeFor(std::string_view extension) {
  struct Type {
    std::string_view extension, type;
  };
  static constexpr Type kTypes[] = {
      {"html", "text/html"},     {"htm", "text/html"},       {"css", "text/css"},
      {"js", "text/javascript"}, {"mjs", "text/javascript"}, {"json", "application/json"},
      {"png", "image/png"},      {"jpg", "image/jpeg"},      {"jpeg", "image/jpeg"},
      {"gif", "image/gif"},      {"bmp", "image/bmp"},       {"svg", "image/svg+xml"},
      {"ico", "image/x-icon"},   {"webp", "image/webp"},     {"woff", "font/woff"},
      {"woff2", "font/woff2"},   {"ttf", "font/ttf"},        {"otf", "font/otf"},
      {"txt", "text/plain"},     {"xml", "text/xml"},        {"kml", "application/vnd.google-earth.kml+xml"},
  };
  // Exact, case-sensitive match: "PNG" or ".png" gets application/octet-stream.
  for (const Type& t : kTypes)
    if (t.extension == extension) return t.type;
  return "application/octet-stream";
}

std::string_view reasonFor(int status) {
  return textFor(status).reason;
}

// Order is status line, Server, Date, Content-Type, Accept-Ranges, Content-Length, then
// Last-Modified only when set and Connection: close only when head.close, then the empty line.
// Example: status 404 with length 512 gives "HTTP/1.1 404 " plus the table's reason, followed by
// those headers.
void appendResponseHead(std::string& out, const ResponseHead& head, std::string_view date) {
  char line[64];
  std::snprintf(line, sizeof line, "HTTP/1.1 %d ", head.status);
  out += line;
  out += reasonFor(head.status);
  out += "\r\nServer: ";
  out += kHttpServerName;
  out += "\r\nDate: ";
  out += date;
  out += "\r\nContent-Type: ";
  out += head.contentType;
  out += "\r\nAccept-Ranges: bytes\r\nContent-Length: ";
  out += std::to_string(head.contentLength);
  out += "\r\n";
  if (head.lastModified) {
    out += "Last-Modified: ";
    out += httpDate(*head.lastModified);
    out += "\r\n";
  }
  if (head.close) out += "Connection: close\r\n";
  out += "\r\n";
}

std::string errorPageBody(int status) {
  const StatusText& t = textFor(status);
  std::string code = std::to_string(t.status);
  std::string body = "<Html>\n<Head><Title>HTTP ";
  body += code;
  body += " (";
  body += t.reason;
  body += ")</Title>\n</Head>\n<Body>\n<h1>";
  body += t.reason;
  body += "</h1>\n<h2>错误详细描述：";
  body += t.detail;
  body += "</h2>\n</Body>\n</Html>";
  return body;
}

std::string errorResponse(int status, std::string_view date, bool close) {
  std::string body = errorPageBody(status);
  std::string out;
  // The status is taken from the table rather than the argument, so the status line and the page
  // always agree.
  appendResponseHead(out, {textFor(status).status, kErrorPageType, body.size(), std::nullopt, close}, date);
  out += body;
  return out;
}

std::string redirectLocation(std::string_view host, std::string_view referer, std::string_view path) {
  // With no Host the Location is a path on the same server, not an absolute URL.
  if (host.empty()) return folderPage(path);
  std::string self = "http://";
  self += host;
  // Only this server's own pages: the host must be followed by its path or
  // nothing ("http://h:8001.elsewhere" is another server).
  std::string_view after = referer.starts_with(self) ? referer.substr(self.size()) : std::string_view("x");
  if (!hasControl(referer) && (after.empty() || after.front() == '/')) {
    std::string out(referer);
    out += '/';
    if (referer.find('.') != std::string_view::npos) out += kDefaultPage;
    return out;
  }
  return self + folderPage(path);
}

std::string redirectResponse(std::string_view location, std::string_view date, bool close) {
  std::string out = "HTTP/1.1 302 Redirect Page\r\nServer: ";
  out += kHttpServerName;
  out += "\r\nDate: ";
  out += date;
  out += "\r\nLocation:";
  out += location;
  out += "\r\nContent-Type: text/html\r\nAccept-Ranges: bytes\r\nContent-Length: 0\r\n";
  if (close) out += "Connection: close\r\n";
  out += "\r\n";
  return out;
}

// Accepts a bracketed address of hex digits, ':' and '.', or a name of letters, digits, '-' and
// '.'; either may end with ':' and one to five decimal digits.
bool isValidHost(std::string_view host) {
  if (host.empty()) return false;
  std::string_view name = host;
  // Example "[::1]:8001": close is 4, "::1" passes and host becomes ":8001" for the port check;
  // "[]" fails because close is 1.
  if (host.front() == '[') {
    size_t close = host.find(']');
    if (close == std::string_view::npos) return false;
    for (char c : host.substr(1, close - 1))
      if (!(std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.')) return false;
    name = {};
    host.remove_prefix(close + 1);
    if (host.empty()) return close > 1;
    if (host.front() != ':') return false;
  } else {
    size_t colon = host.find(':');
    name = host.substr(0, colon);
    // host keeps its ':' so the shared port check can drop it; "example.org" has no port and
    // returns true at once.
    host = colon == std::string_view::npos ? std::string_view{} : host.substr(colon);
    if (name.empty()) return false;
    for (char c : name)
      if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.')) return false;
    if (host.empty()) return true;
  }
  std::string_view port = host.substr(1);
  if (port.empty() || port.size() > 5) return false;
  for (char c : port)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace tarsel
