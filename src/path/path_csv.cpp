/*
 * Writes a path as a CSV table and reads one back. pathCsvText emits the header and then the
 * numbered rows. parsePathCsv walks the text line by line: it checks the header, then checks each
 * row for the point limit, the column count, the row number and every field. The points are built
 * into a separate path, which is moved into the caller's path only when every line has passed.
 */
#include "path/path_csv.h"

#include <vector>

#include "path/point_fields.h"

namespace tarsel {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kCsvKind = "csv";
// The point number, plus one column for each path file field.
constexpr size_t kColumns = 1 + std::size(kPathFileFields);

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> cells(std::string_view line) {
  std::vector<std::string_view> out;
  for (;;) {
    size_t comma = line.find(',');
    out.push_back(trimmed(line.substr(0, comma)));
    // Splitting stops once one cell more than expected has been found, so an overlong row fails
    // the size check without every comma being split.
    if (comma == std::string_view::npos || out.size() > kColumns) return out;
    line.remove_prefix(comma + 1);
  }
}

}  // namespace

std::string pathCsvText(const SkywayPath& path) {
  std::string text(kPathCsvHeader);
  text += '\n';
  for (size_t i = 0; i < path.size(); ++i) {
    text += std::to_string(i + 1);
    for (PointField field : kPathFileFields) text += ',' + pointFieldText(path[i], field);
    text += '\n';
  }
  return text;
}

bool parsePathCsv(std::string_view text, SkywayPath& path, std::string& error) {
  if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());
  SkywayPath read;
  read.setKind(std::string(kCsvKind));
  bool header = false;
  for (size_t lineNumber = 1; !text.empty(); ++lineNumber) {
    size_t end = text.find('\n');
    std::string_view line = trimmed(text.substr(0, end));
    // Consumes the line and its newline; a last line without a newline empties the text and ends
    // the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty()) continue;
    const std::string at = "line " + std::to_string(lineNumber);
    if (!header) {
      if (line != kPathCsvHeader) {
        error = at + ": the header is not \"" + std::string(kPathCsvHeader) + "\"";
        return false;
      }
      header = true;
      continue;
    }
    const size_t number = read.size() + 1;
    const std::string here = at + ", point " + std::to_string(number) + ": ";
    // This is checked before the row is split, so a row beyond the limit fails even when it is
    // malformed.
    if (read.size() == kMostSkywayPoints) {
      error = here + "more than " + std::to_string(kMostSkywayPoints) + " points";
      return false;
    }
    std::vector<std::string_view> row = cells(line);
    if (row.size() != kColumns) {
      error = here + "a row needs " + std::to_string(kColumns) + " values";
      return false;
    }
    // Rows must count 1, 2, 3 in order; blank lines do not count, since the number comes from the
    // points read so far.
    if (row[0] != std::to_string(number)) {
      error = here + "the row is numbered \"" + std::string(row[0].substr(0, 20)) + "\"";
      return false;
    }
    SkywayPoint point;
    point.note = std::string(kCsvKind);
    for (size_t i = 0; i < std::size(kPathFileFields); ++i) {
      std::string why;
      if (!readPointField(row[i + 1], kPathFileFields[i], point, why)) {
        error = here + why;
        return false;
      }
    }
    read.append(point);
  }
  // Text that is empty or holds only blank lines has no header and is refused.
  if (!header) {
    error = "line 1: the header is not \"" + std::string(kPathCsvHeader) + "\"";
    return false;
  }
  path = std::move(read);
  return true;
}

}  // namespace tarsel
