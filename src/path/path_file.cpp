/*
 * Reads and writes path files: text lines of six or seven white-space separated values per point,
 * the count chosen by the file's extension. pathFileText writes all kPathFileFields of each point
 * with CR LF endings, and writePathFile hands that text to writeFileAtomically. readPathFile
 * chains readPathFileBytes, which caps the size, into parsePathText, which tokenises with Tokens
 * and fills each field through readPointField. It then puts the file name in front of any error.
 */
#include "path/path_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "base/atomic_file.h"
#include "base/text_catalogue.h"
#include "path/point_fields.h"

namespace tarsel {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr size_t kValuesWithPageTag = 7;
constexpr size_t kValuesWithoutPageTag = 6;

// The six characters the C locale counts as space, tested directly so that splitting into values
// does not change with the current locale.
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  // Each char goes through unsigned char before tolower, since a negative char value there is
  // undefined; so "RW" and "rw" compare equal.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Gives the white-space separated values of a text with the line each stands on.
class Tokens {
 public:
  explicit Tokens(std::string_view text) : text_(text) {}
  bool next(std::string_view& token) {
    while (pos_ < text_.size() && isSpace(text_[pos_])) {
      if (text_[pos_] == '\n') ++line_;
      ++pos_;
    }
    // At the end of the text token is left unchanged.
    if (pos_ == text_.size()) return false;
    size_t start = pos_;
    while (pos_ < text_.size() && !isSpace(text_[pos_])) ++pos_;
    token = text_.substr(start, pos_ - start);
    tokenLine_ = line_;
    return true;
  }
  // The line of the last value given.
  size_t line() const { return tokenLine_; }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  size_t line_ = 1;
  size_t tokenLine_ = 1;
};

std::string where(size_t line, size_t point) {
  return formatText(translatedText("PathFile", "line %zu, point %zu: "), line, point);
}

}  // namespace

// extension() keeps the dot, so "a/b.SKW" gives "SKW" and a name without an extension gives an
// empty kind.
std::string pathKindOf(const std::string& file) {
  std::string extension = std::filesystem::path(file).extension().string();
  return extension.empty() ? extension : extension.substr(1);
}

size_t pathValuesPerPoint(std::string_view kind) {
  // An empty or unknown kind gets seven values.
  return equalsIgnoringCase(kind, "rw") ? kValuesWithoutPageTag : kValuesWithPageTag;
}

std::string pathFileText(const SkywayPath& path) {
  std::string text;
  for (const SkywayPoint& point : path.points()) {
    for (PointField field : kPathFileFields) {
      // Longitude is the first value of a line in this layout, so only it goes without a leading
      // space.
      if (field != PointField::Longitude) text += ' ';
      text += pointFieldText(point, field);
    }
    // The field's files were written in text mode on Windows.
    text += "\r\n";
  }
  return text;
}

bool parsePathText(std::string_view text, std::string_view kind, SkywayPath& path, std::string& error) {
  // A byte order mark at the very start is dropped before tokenising, so the first value does not
  // carry it.
  if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());
  const size_t values = pathValuesPerPoint(kind);
  // Points collect in a local path, and path is assigned only after the whole text parsed, so any
  // failure leaves the caller's path as it was.
  SkywayPath read;
  read.setKind(std::string(kind));
  Tokens tokens(text);
  std::string_view token;
  // Each pass starts with the point's first value already taken; the inner loop fetches the rest.
  while (tokens.next(token)) {
    const size_t number = read.size() + 1;
    // Checked only when a further value exists, so a file of exactly kMostSkywayPoints points is
    // accepted and one more value fails.
    if (read.size() == kMostSkywayPoints) {
      error = where(tokens.line(), number) +
              formatText(translatedText("PathFile", "more than %zu points"), size_t(kMostSkywayPoints));
      return false;
    }
    SkywayPoint point;
    point.note = std::string(kind);
    for (size_t i = 0; i < values; ++i) {
      // If the text ends after 4 values of a 7-value kind, the error reads "... the file ends
      // after 4 of 7 values".
      if (i > 0 && !tokens.next(token)) {
        error = where(tokens.line(), number) +
                formatText(translatedText("PathFile", "the file ends after %zu of %zu values"), i, values);
        return false;
      }
      std::string why;
      // Value i fills kPathFileFields[i]; a six-value kind never reaches the seventh field.
      if (!readPointField(token, kPathFileFields[i], point, why)) {
        error = where(tokens.line(), number) + why;
        return false;
      }
    }
    read.append(point);
  }
  path = std::move(read);
  return true;
}

bool readPathFileBytes(const std::string& file, std::string& text, std::string& error) {
  // Binary mode keeps CR LF as read; the unique_ptr closes the file on every return.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), std::fclose);
  if (!in) {
    error = file + ": " + std::strerror(errno);
    return false;
  }
  text.clear();
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) {
    // Checked before appending, so text never grows past kMostPathFileBytes; the message shows the
    // cap shifted into MiB, 64 for the 64 MiB cap.
    if (text.size() + n > kMostPathFileBytes) {
      error = formatText(translatedText("PathFile", "%s: larger than %zu MiB, not a path file"), file.c_str(),
                         kMostPathFileBytes >> 20);
      return false;
    }
    text.append(buffer, n);
  }
  // fread returning 0 means either end of file or a read error; ferror tells the two apart.
  if (std::ferror(in.get())) {
    error = file + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

bool readPathFile(const std::string& file, SkywayPath& path, std::string& error) {
  std::string text;
  if (!readPathFileBytes(file, text, error)) return false;
  if (!parsePathText(text, pathKindOf(file), path, error)) {
    error = file + ": " + error;
    return false;
  }
  return true;
}

bool writePathFile(const std::string& file, const SkywayPath& path, std::string* error) {
  const std::string text = pathFileText(path);
  std::string why;
  // error may be null, in which case the reason is dropped and only false is returned.
  if (writeFileAtomically(
          file, [&](std::ostream& out) { return bool(out.write(text.data(), std::streamsize(text.size()))); }, why))
    return true;
  if (error) *error = why;
  return false;
}

}  // namespace tarsel
