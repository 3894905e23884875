#include "map/http_request.h"

#include <charconv>
#include <optional>

namespace tarsel {
namespace {

char lowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The line without its line feed, and without a carriage return only when one
// is there (a client that ends lines with a bare line feed loses nothing).
std::string_view dropCr(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// Where the head ends: just past the line feed of the empty line; npos while
// it has not arrived.
size_t headEnd(std::string_view bytes) {
  size_t from = 0;
  while (true) {
    size_t lf = bytes.find('\n', from);
    if (lf == std::string_view::npos) return std::string_view::npos;
    size_t next = lf + 1;
    if (next < bytes.size() && bytes[next] == '\n') return next + 1;
    if (next + 1 < bytes.size() && bytes[next] == '\r' && bytes[next + 1] == '\n') return next + 2;
    from = next;
  }
}

bool hasControl(std::string_view s) {
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

std::optional<size_t> parseLength(std::string_view text) {
  if (text.empty()) return std::nullopt;
  size_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

HttpParseResult refuse(int status) {
  HttpParseResult r;
  r.outcome = HttpParseOutcome::Refused;
  r.status = status;
  return r;
}

}  // namespace

bool HttpRequest::isPost() const {
  return sameNoCase(method, "post");
}

bool HttpRequest::keepAlive() const {
  if (sameNoCase(protocol, "HTTP/1.1")) return !sameNoCase(connection, "close");
  return sameNoCase(connection, "keep-alive") && sameNoCase(protocol, "HTTP/1.0");
}

bool isAnsweredMethod(std::string_view method) {
  return sameNoCase(method, "get") || sameNoCase(method, "post");
}

HttpParseResult parseHttpRequest(std::string_view bytes, const HttpRequestLimits& limits) {
  // Blank lines and spaces before the request line are tolerated.
  size_t start = 0;
  while (start < bytes.size() && (bytes[start] == ' ' || bytes[start] == '\r' || bytes[start] == '\n')) ++start;
  std::string_view rest = bytes.substr(start);

  // The method is judged as soon as it is whole, so an unanswered one is closed
  // without waiting for the rest of its head.
  size_t methodEnd = rest.find_first_of(" \r\n");
  if (methodEnd != std::string_view::npos && !isAnsweredMethod(rest.substr(0, methodEnd))) {
    HttpParseResult r;
    r.outcome = HttpParseOutcome::Ignored;
    return r;
  }

  if (rest.empty()) {
    if (bytes.size() > limits.maxHead) return refuse(431);
    return {};
  }
  size_t end = headEnd(rest);
  if (end == std::string_view::npos) {
    if (bytes.size() > limits.maxHead) return refuse(431);
    return {};
  }
  end += start;
  if (end > limits.maxHead) return refuse(431);

  HttpParseResult result;
  HttpRequest& req = result.request;
  std::string_view head = bytes.substr(start, end - start);

  size_t lineEnd = head.find('\n');
  std::string_view requestLine = dropCr(head.substr(0, lineEnd));
  head.remove_prefix(lineEnd + 1);

  size_t sp = requestLine.find(' ');
  if (sp == std::string_view::npos) return refuse(400);
  req.method = std::string(requestLine.substr(0, sp));
  if (!isAnsweredMethod(req.method)) return refuse(400);  // "GET\rX ...": not a method at all
  std::string_view afterMethod = requestLine.substr(sp + 1);
  while (!afterMethod.empty() && afterMethod.front() == ' ') afterMethod.remove_prefix(1);
  size_t targetEnd = afterMethod.find(' ');
  std::string_view target = afterMethod.substr(0, targetEnd);
  if (target.empty() || hasControl(target)) return refuse(400);
  req.target = std::string(target);
  if (targetEnd != std::string_view::npos) req.protocol = std::string(trim(afterMethod.substr(targetEnd + 1)));

  bool haveLength = false;
  bool haveHost = false;
  while (!head.empty()) {
    size_t lf = head.find('\n');
    std::string_view line = dropCr(head.substr(0, lf));
    head.remove_prefix(lf == std::string_view::npos ? head.size() : lf + 1);
    if (line.empty()) break;
    size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return refuse(400);
    std::string_view name = line.substr(0, colon);
    std::string_view value = trim(line.substr(colon + 1));
    if (sameNoCase(name, "host")) {
      if (haveHost) return refuse(400);
      haveHost = true;
      req.host = std::string(value);
    } else if (sameNoCase(name, "referer")) {
      req.referer = std::string(value);
    } else if (sameNoCase(name, "connection")) {
      req.connection = std::string(value);
    } else if (sameNoCase(name, "content-length")) {
      std::optional<size_t> length = parseLength(value);
      if (!length || (haveLength && *length != req.contentLength)) return refuse(400);
      haveLength = true;
      req.contentLength = *length;
    } else if (sameNoCase(name, "transfer-encoding")) {
      // Bodies come with a length here; a chunked one would be read as the next
      // request.
      return refuse(400);
    }
  }

  if (req.contentLength > limits.maxBody) return refuse(413);
  if (bytes.size() - end < req.contentLength) return {};
  // Any method's body is taken off the connection; only a POST hands it on.
  if (req.isPost()) req.body = std::string(bytes.substr(end, req.contentLength));
  result.outcome = HttpParseOutcome::Complete;
  result.consumed = end + req.contentLength;
  return result;
}

}  // namespace tarsel
