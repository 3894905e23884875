#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarsel {

// One request as the client sent it: nothing is lower-cased, so the query and
// the body reach a CGI program unchanged; header names are matched without
// regard to case when they are read.
struct HttpRequest {
  std::string method;    // "GET", "post", ...
  std::string target;    // the request target, query included
  std::string protocol;  // "HTTP/1.1"; empty for a bare request line
  std::string host;      // "Host"; empty when absent
  std::string referer;   // "Referer"; empty when absent
  std::string connection;
  size_t contentLength = 0;
  std::string body;  // the Content-Length bytes after the blank line

  bool isPost() const;
  // HTTP/1.1 keeps the connection unless the client says "close"; HTTP/1.0
  // and older close after the answer unless the client asks to keep it.
  bool keepAlive() const;
};

struct HttpRequestLimits {
  // A head larger than this is refused (431): map pages send far less.
  size_t maxHead = 8 * 1024;
  // A POST body larger than this is refused (413): CGI forms are small.
  size_t maxBody = 64 * 1024;
};

enum class HttpParseOutcome {
  NeedMore,  // the head or the body is still incomplete
  Complete,  // request holds a whole request of `consumed` bytes
  Refused,   // answer `status` and close
  Ignored,   // a method the server does not answer: close without a byte
};

struct HttpParseResult {
  HttpParseOutcome outcome = HttpParseOutcome::NeedMore;
  int status = 0;
  size_t consumed = 0;
  HttpRequest request;
};

// Only "GET" and "POST" are answered, in any letter case.
bool isAnsweredMethod(std::string_view method);

// Reads one request from the front of `bytes` (what a connection has received
// so far). Never reads past the request: bytes after `consumed` belong to the
// next one.
HttpParseResult parseHttpRequest(std::string_view bytes, const HttpRequestLimits& limits = {});

}  // namespace tarsel
