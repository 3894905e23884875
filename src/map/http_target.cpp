#include "map/http_target.h"

#include <vector>

namespace tarsel {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

char lowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// An encoded "/" or "\" would split differently after decoding than before:
// such a target is refused rather than guessed at.
bool hasEncodedSeparator(std::string_view raw) {
  for (size_t i = 0; i + 2 < raw.size(); ++i) {
    if (raw[i] != '%') continue;
    char a = raw[i + 1], b = lowerAscii(raw[i + 2]);
    if (a == '2' && b == 'f') return true;
    if (a == '5' && b == 'c') return true;
  }
  return false;
}

// The decoded path's segments, empty ones dropped; nullopt when one of them is
// "." or ".." or holds a backslash.
std::optional<std::vector<std::string_view>> safeSegments(std::string_view decoded) {
  if (decoded.find('\\') != std::string_view::npos) return std::nullopt;
  std::vector<std::string_view> segments;
  size_t from = 0;
  while (from <= decoded.size()) {
    size_t slash = decoded.find('/', from);
    if (slash == std::string_view::npos) slash = decoded.size();
    std::string_view segment = decoded.substr(from, slash - from);
    if (segment == "." || segment == "..") return std::nullopt;
    if (!segment.empty()) segments.push_back(segment);
    from = slash + 1;
  }
  return segments;
}

std::string join(const std::vector<std::string_view>& segments) {
  std::string out;
  for (std::string_view s : segments) {
    if (!out.empty()) out += '/';
    out += s;
  }
  return out;
}

// The folder a referer from this host names (the text after the host and one
// more character), still encoded; nullopt when the rule does not apply.
std::optional<std::string_view> refererFolder(std::string_view host, std::string_view referer) {
  if (host.empty() || referer.find('.') != std::string_view::npos) return std::nullopt;
  size_t at = referer.find(host);
  if (at == std::string_view::npos || at + host.size() >= referer.size()) return std::nullopt;
  std::string_view folder = referer.substr(at + host.size() + 1);
  return folder.substr(0, folder.find_first_of("?#"));
}

}  // namespace

std::optional<std::string> percentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '%') {
      if (i + 2 >= text.size()) return std::nullopt;
      int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      c = static_cast<char>(hi * 16 + lo);
      i += 2;
    }
    if (c == '\0') return std::nullopt;
    out += c;
  }
  return out;
}

HttpTarget mapHttpTarget(std::string_view target, std::string_view host, std::string_view referer) {
  HttpTarget t;
  size_t question = target.find('?');
  std::string_view raw = target.substr(0, question);
  t.path = std::string(raw);
  if (question != std::string_view::npos) t.query = std::string(target.substr(question + 1));

  // A raw control character could end a header line the path is copied into.
  bool control = false;
  for (unsigned char c : target) control = control || c < 0x20 || c == 0x7F;
  std::optional<std::string> decoded = percentDecode(raw);
  if (!decoded || control) {
    t.kind = HttpTarget::Kind::BadRequest;
    return t;
  }
  if (raw.empty() || raw.front() != '/' || hasEncodedSeparator(raw)) return t;  // NotFound
  size_t lastSlash = decoded->rfind('/');
  std::string_view fileName = std::string_view(*decoded).substr(lastSlash + 1);
  if (decoded->find('.') == std::string::npos || fileName.empty()) {
    t.kind = HttpTarget::Kind::Redirect;
    return t;
  }
  std::optional<std::vector<std::string_view>> segments = safeSegments(*decoded);
  if (!segments || segments->empty()) return t;

  // Kept alive for the segments taken from it.
  std::optional<std::string> folderDecoded;
  if (segments->size() == 1 && lastSlash == 0) {
    if (std::optional<std::string_view> folder = refererFolder(host, referer)) {
      if (hasEncodedSeparator(*folder)) return t;
      folderDecoded = percentDecode(*folder);
      if (!folderDecoded) return t;
      std::optional<std::vector<std::string_view>> folderSegments = safeSegments(*folderDecoded);
      if (!folderSegments) return t;
      folderSegments->push_back(segments->back());
      segments = std::move(folderSegments);
    }
  }
  t.relative = join(*segments);
  t.fileName = std::string(segments->back());
  size_t dot = t.fileName.rfind('.');
  if (dot != std::string::npos)
    for (char c : std::string_view(t.fileName).substr(dot + 1)) t.extension += lowerAscii(c);
  t.kind = HttpTarget::Kind::File;
  return t;
}

}  // namespace tarsel
