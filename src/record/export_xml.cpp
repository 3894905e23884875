/*
 * Escapes text for XML one byte or one sequence at a time. The five markup characters become
 * entities, and control characters other than tab, newline and carriage return are dropped.
 * Everything else is copied as a whole UTF-8 sequence once utf8Length accepts it.
 */
#include "record/export_xml.h"

#include <cstdint>

namespace tarsel {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence at text[i] (1..4), or 0.
size_t utf8Length(std::string_view text, size_t i) {
  auto byte = [&](size_t k) { return uint8_t(text[k]); };
  uint8_t b = byte(i);
  size_t n;
  uint32_t cp;
  if (b < 0x80) return 1;
  // Lead bytes 0xC0 and 0xC1 could only begin overlong two-byte forms, and 0xF5 and above only
  // code points past U+10FFFF, so all of them fall to the final else.
  if (b >= 0xC2 && b <= 0xDF)
    n = 2, cp = b & 0x1F;
  else if (b >= 0xE0 && b <= 0xEF)
    n = 3, cp = b & 0x0F;
  else if (b >= 0xF0 && b <= 0xF4)
    n = 4, cp = b & 0x07;
  else
    return 0;
  // A sequence cut off by the end of the text counts as invalid.
  if (i + n > text.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = cp << 6 | (byte(i + k) & 0x3F);
  }
  bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
  bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
  // U+FFFE and U+FFFF are not XML characters either.
  if (overlong || surrogate || cp > 0x10FFFF || cp == 0xFFFE || cp == 0xFFFF) return 0;
  return n;
}

}  // namespace

std::string xmlText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char c = text[i];
    switch (c) {
      case '&':
        out += "&amp;";
        ++i;
        continue;
      case '<':
        out += "&lt;";
        ++i;
        continue;
      case '>':
        out += "&gt;";
        ++i;
        continue;
      case '"':
        out += "&quot;";
        ++i;
        continue;
      case '\'':
        out += "&apos;";
        ++i;
        continue;
      default:
        break;
    }
    if (uint8_t(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') {
      ++i;
      continue;
    }
    size_t n = utf8Length(text, i);
    // An invalid sequence is replaced one byte at a time. E0 80 80 decodes to 0 with n = 3, which
    // is overlong, so the E0 gives one replacement. Each 80 is a lone continuation byte and gives
    // another, three in all.
    if (n == 0) {
      out += kReplacement;
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
}

}  // namespace tarsel
