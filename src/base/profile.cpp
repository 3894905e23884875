#include "base/profile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace tarsel {
namespace {

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string_view trim(std::string_view s) {
  const char* blanks = " \t\r\n";
  size_t first = s.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  size_t last = s.find_last_not_of(blanks);
  return s.substr(first, last - first + 1);
}

// One physical line of the file, kept byte for byte so that rewriting a key
// leaves every other line untouched.
struct Line {
  std::string text;  // without its line ending
  enum class Kind { Other, Section, Entry } kind = Kind::Other;
  std::string_view name() const;   // section name or key
  std::string_view value() const;  // entry value, quotes removed
};

std::string_view Line::name() const {
  std::string_view t = trim(text);
  if (kind == Kind::Section) return trim(t.substr(1, t.find(']') - 1));
  if (kind == Kind::Entry) return trim(t.substr(0, t.find('=')));
  return {};
}

std::string_view Line::value() const {
  std::string_view t = trim(text);
  std::string_view v = trim(t.substr(t.find('=') + 1));
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  return v;
}

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";  // UTF-8

struct Document {
  std::vector<Line> lines;
  std::string eol = "\r\n";  // a new file is written the way Windows writes it
  // Written back as it was read: dropping it would let a second mark, part of
  // the first line until then, be taken for the mark at the next read.
  bool byteOrderMark = false;
  // The file exists but could not be read whole. Reads then see defaults; a write
  // must not replace the file, or every other setting in it would be lost.
  bool unreadable = false;
};

Document load(const std::filesystem::path& file) {
  Document doc;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return doc;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    doc.unreadable = true;
    return doc;
  }
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    doc.unreadable = true;
    return doc;
  }
  if (content.size() >= 3 && content.compare(0, 3, kByteOrderMark) == 0) {
    content.erase(0, 3);
    doc.byteOrderMark = true;
  }
  size_t firstLf = content.find('\n');
  if (firstLf != std::string::npos && (firstLf == 0 || content[firstLf - 1] != '\r')) doc.eol = "\n";

  size_t pos = 0;
  while (pos < content.size()) {
    size_t end = content.find('\n', pos);
    if (end == std::string::npos) end = content.size();
    Line line;
    line.text = content.substr(pos, end - pos);
    if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
    std::string_view t = trim(line.text);
    if (!t.empty() && t.front() == '[' && t.find(']') != std::string_view::npos)
      line.kind = Line::Kind::Section;
    else if (!t.empty() && t.front() != ';' && t.front() != '#' && t.find('=') != std::string_view::npos &&
             t.front() != '=')
      line.kind = Line::Kind::Entry;
    // Anything else (comments, blank or garbage lines) is kept but never read.
    doc.lines.push_back(std::move(line));
    pos = end + 1;
  }
  return doc;
}

// Index of the first entry for key in the first section of that name, or npos.
// sectionEnd receives the index just past that section's last entry or comment
// (npos when the section does not exist).
size_t findEntry(const Document& doc, std::string_view section, std::string_view key, size_t* sectionEnd) {
  bool inSection = false;
  bool seenSection = false;
  size_t lastInSection = std::string::npos;
  for (size_t i = 0; i < doc.lines.size(); ++i) {
    const Line& line = doc.lines[i];
    if (line.kind == Line::Kind::Section) {
      if (inSection) break;  // only the first section of that name counts
      inSection = equalsNoCase(line.name(), section);
      if (inSection) {
        seenSection = true;
        lastInSection = i;
      }
      continue;
    }
    if (!inSection) continue;
    if (!trim(line.text).empty()) lastInSection = i;
    if (line.kind == Line::Kind::Entry && equalsNoCase(line.name(), key)) return i;
  }
  if (sectionEnd) *sectionEnd = seenSection ? lastInSection + 1 : std::string::npos;
  return std::string::npos;
}

bool save(const std::filesystem::path& file, const Document& doc) {
  std::string content = doc.byteOrderMark ? kByteOrderMark : "";
  for (const Line& line : doc.lines) content += line.text + doc.eol;

  std::string tmp = file.string() + ".XXXXXX";
  int fd = mkstemp(tmp.data());
  if (fd < 0) return false;
  struct stat st {};
  fchmod(fd, stat(file.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
  size_t written = 0;
  while (written < content.size()) {
    ssize_t n = ::write(fd, content.data() + written, content.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += size_t(n);
  }
  bool ok = written == content.size() && fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = std::rename(tmp.c_str(), file.c_str()) == 0;
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

// A value is one line of the file: line breaks in it would split the entry.
std::string oneLine(std::string_view value) {
  std::string v(value);
  for (char& c : v)
    if (c == '\r' || c == '\n') c = ' ';
  return v;
}

}  // namespace

Profile::Profile(std::filesystem::path file) : file_(std::move(file)) {}

std::string Profile::getString(std::string_view section, std::string_view key, std::string_view defaultValue) const {
  Document doc = load(file_);
  size_t i = findEntry(doc, section, key, nullptr);
  if (i == std::string::npos) return std::string(defaultValue);
  return std::string(doc.lines[i].value());
}

int Profile::getInt(std::string_view section, std::string_view key, int defaultValue) const {
  Document doc = load(file_);
  size_t i = findEntry(doc, section, key, nullptr);
  if (i == std::string::npos) return defaultValue;
  std::string_view v = doc.lines[i].value();
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  long long value = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
  if (ec == std::errc::result_out_of_range) return v.front() == '-' ? INT32_MIN : INT32_MAX;
  if (ec != std::errc()) return 0;
  (void)end;
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return int(value);
}

std::optional<std::vector<uint8_t>> Profile::getBinary(std::string_view section, std::string_view key) const {
  Document doc = load(file_);
  size_t i = findEntry(doc, section, key, nullptr);
  if (i == std::string::npos) return std::nullopt;
  return decodeProfileBinary(doc.lines[i].value());
}

namespace {

void setEntry(Document& doc, std::string_view section, std::string_view key, std::string_view value) {
  Line entry;
  entry.kind = Line::Kind::Entry;
  entry.text = std::string(key) + "=" + oneLine(value);

  size_t sectionEnd = std::string::npos;
  size_t i = findEntry(doc, section, key, &sectionEnd);
  if (i != std::string::npos) {
    doc.lines[i] = std::move(entry);
  } else if (sectionEnd != std::string::npos) {
    doc.lines.insert(doc.lines.begin() + std::ptrdiff_t(sectionEnd), std::move(entry));
  } else {
    if (!doc.lines.empty() && !trim(doc.lines.back().text).empty()) doc.lines.push_back(Line{});
    Line header;
    header.kind = Line::Kind::Section;
    header.text = "[" + std::string(section) + "]";
    doc.lines.push_back(std::move(header));
    doc.lines.push_back(std::move(entry));
  }
}

}  // namespace

bool Profile::writeString(std::string_view section, std::string_view key, std::string_view value) {
  Document doc = load(file_);
  if (doc.unreadable) return false;
  setEntry(doc, section, key, value);
  return save(file_, doc);
}

bool Profile::writeStrings(std::span<const ProfileEntry> entries) {
  if (entries.empty()) return true;
  Document doc = load(file_);
  if (doc.unreadable) return false;
  for (const ProfileEntry& e : entries) setEntry(doc, e.section, e.key, e.value);
  return save(file_, doc);
}

bool Profile::writeInt(std::string_view section, std::string_view key, int value) {
  return writeString(section, key, std::to_string(value));
}

bool Profile::writeBinary(std::string_view section, std::string_view key, std::span<const uint8_t> bytes) {
  return writeString(section, key, encodeProfileBinary(bytes));
}

std::string encodeProfileBinary(std::span<const uint8_t> bytes) {
  std::string text;
  text.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    text += char('A' + (b & 0x0F));
    text += char('A' + (b >> 4));
  }
  return text;
}

std::optional<std::vector<uint8_t>> decodeProfileBinary(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() / 2);
  for (size_t i = 0; i < text.size(); i += 2) {
    int low = text[i] - 'A';
    int high = text[i + 1] - 'A';
    if (low < 0 || low > 15 || high < 0 || high > 15) return std::nullopt;
    bytes.push_back(uint8_t(low | (high << 4)));
  }
  return bytes;
}

}  // namespace tarsel
