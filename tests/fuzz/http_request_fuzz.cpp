// HTTP requests over arbitrary bytes: the parser, then the mapping of whatever
// target, host and referer it accepted. A mapped file name must stay a relative
// path of plain segments, whatever was asked for.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "map/http_cgi.h"
#include "map/http_request.h"
#include "map/http_response.h"
#include "map/http_target.h"

namespace {

using namespace tarsel;

void check(bool ok) {
  if (!ok) std::abort();
}

void checkRelative(const std::string& relative) {
  check(!relative.empty());
  check(relative.front() != '/');
  check(relative.find('\0') == std::string::npos);
  check(relative.find('\\') == std::string::npos);
  size_t from = 0;
  while (from <= relative.size()) {
    size_t slash = relative.find('/', from);
    if (slash == std::string::npos) slash = relative.size();
    std::string_view segment(relative.data() + from, slash - from);
    check(!segment.empty() && segment != "." && segment != "..");
    from = slash + 1;
  }
}

void checkMapping(std::string_view target, std::string_view host, std::string_view referer) {
  HttpTarget t = mapHttpTarget(target, host, referer);
  if (t.kind == HttpTarget::Kind::File) {
    checkRelative(t.relative);
    check(t.relative.ends_with(t.fileName));
  } else {
    check(t.relative.empty());
  }
  if (t.kind == HttpTarget::Kind::Redirect && (host.empty() || isValidHost(host))) {
    std::string location = redirectLocation(host, referer, t.path);
    for (unsigned char c : location) check(c >= 0x20 && c != 0x7F);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  HttpParseResult r = parseHttpRequest(bytes);
  if (r.outcome == HttpParseOutcome::Complete) {
    check(r.consumed <= size);
    check(r.request.body.size() <= HttpRequestLimits{}.maxBody);
    check(isAnsweredMethod(r.request.method));
    checkMapping(r.request.target, r.request.host, r.request.referer);
  } else if (r.outcome == HttpParseOutcome::Refused) {
    check(r.status == 400 || r.status == 413 || r.status == 431);
  }
  // The raw bytes as a target too: the mapping sees more shapes than a request
  // line lets through. The first line is the target, the second the referer.
  size_t lf = bytes.find('\n');
  std::string_view target = bytes.substr(0, lf);
  std::string_view referer = lf == std::string_view::npos ? std::string_view{} : bytes.substr(lf + 1);
  checkMapping(target, "station:8001", referer);
  CgiOutput out = splitCgiOutput(std::string(bytes));
  check(out.body.size() <= size);
  return 0;
}
