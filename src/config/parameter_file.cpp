/*
 * Converts the 78-value parameter table to the text of "ParameterSet.txt" and back. The
 * `kValuesPerLine` counts fix the line lengths for both directions: `formatParameterTable` walks
 * them to write blank-separated values ending each line with CR LF, and `writeParameterFile` hands
 * that text to `writeFileAtomically`. `parseParameterTable` walks the same counts to cut the text
 * into lines and refuses at the first faulty one, naming it by its 1-based number.
 * `readParameterFile` reads the whole file and puts the path in front of any error.
 */
#include "config/parameter_file.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "base/atomic_file.h"

namespace tarsel {
namespace {

// Values per line of "ParameterSet.txt".
constexpr std::array<size_t, 8> kValuesPerLine = {6, 9, 10, 10, 10, 10, 11, 12};

constexpr size_t totalValues() {
  size_t n = 0;
  for (size_t v : kValuesPerLine) n += v;
  return n;
}
// 6+9+10+10+10+10+11+12 = 78, so writer and reader cover exactly the table.
static_assert(totalValues() == kParameterTableSize);

}  // namespace

std::string formatParameterTable(std::span<const uint8_t, kParameterTableSize> values) {
  std::string text;
  size_t next = 0;
  for (size_t perLine : kValuesPerLine) {
    for (size_t i = 0; i < perLine; ++i) {
      if (i) text += ' ';
      text += std::to_string(values[next++]);
    }
    text += "\r\n";
  }
  return text;
}

bool writeParameterFile(const std::string& path, std::span<const uint8_t, kParameterTableSize> values) {
  const std::string text = formatParameterTable(values);
  std::string error;
  // The error text `writeFileAtomically` fills is not passed on; callers get only the bool.
  return writeFileAtomically(
      path,
      [&text](std::ostream& out) {
        out.write(text.data(), std::streamsize(text.size()));
        return bool(out);
      },
      error);
}

ParameterTableResult parseParameterTable(std::string_view text) {
  ParameterTableResult result;
  ParameterTable table{};
  size_t next = 0;
  auto fail = [&result](size_t line, const std::string& why) {
    result.error = "line " + std::to_string(line) + ": " + why;
    return result;
  };
  for (size_t line = 0; line < kValuesPerLine.size(); ++line) {
    if (text.empty()) return fail(line + 1, "missing");
    const size_t end = text.find('\n');
    // The eighth line needs its line break too; text ending without one fails here.
    if (end == std::string_view::npos) return fail(line + 1, "not ended by a line break");
    std::string_view body = text.substr(0, end);
    text.remove_prefix(end + 1);
    // Dropping a trailing CR lets both CR LF and bare LF endings through.
    if (!body.empty() && body.back() == '\r') body.remove_suffix(1);
    size_t count = 0;
    while (!body.empty()) {
      const size_t blank = body.find(' ');
      const std::string_view word = body.substr(0, blank);
      // Splitting on single blanks means two blanks in a row, or a leading blank, give an empty
      // word and fail. A single trailing blank leaves an empty body and is accepted.
      body = blank == std::string_view::npos ? std::string_view() : body.substr(blank + 1);
      // At most three digits and no sign keep `stoi` well within range; 256..999 is caught below.
      if (word.empty() || word.size() > 3 || word.find_first_not_of("0123456789") != std::string_view::npos)
        return fail(line + 1, "'" + std::string(word) + "' is not a number from 0 to 255");
      const int value = std::stoi(std::string(word));
      if (value > 255) return fail(line + 1, "'" + std::string(word) + "' is not a number from 0 to 255");
      // Values past the line's count are still counted but not stored, so the table never overruns
      // and the error reports the real count, e.g. 11 against 10.
      if (count < kValuesPerLine[line]) table[next + count] = uint8_t(value);
      ++count;
    }
    if (count != kValuesPerLine[line])
      return fail(line + 1, std::to_string(count) + " values, the line holds " + std::to_string(kValuesPerLine[line]));
    next += count;
  }
  if (!text.empty()) return fail(kValuesPerLine.size() + 1, "more than eight lines");
  result.table = table;
  return result;
}

ParameterTableResult readParameterFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // `errno` is the one left by the failed open.
  if (!in) return {std::nullopt, "cannot read " + path + ": " + std::strerror(errno)};
  std::ostringstream text;
  text << in.rdbuf();
  ParameterTableResult r = parseParameterTable(text.str());
  if (!r.table) r.error = path + ": " + r.error;
  return r;
}

}  // namespace tarsel
