/*
 * Parses the text a map page sends after "app:" into its code, a flat list of values and the same
 * values grouped into items, and reads single values as numbers. Splitting on commas and
 * semicolons happens on the raw text; each piece is then percent-decoded and made valid UTF-8 by
 * percentDecodedUtf8.
 */
#include "map/page_message.h"

#include <charconv>
#include <cmath>

#include "base/utf8_text.h"

namespace tarsel {
namespace {

constexpr size_t kCodeLength = 5;

bool isAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string percentDecodedUtf8(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = hexDigit(text[i + 1]);
      const int low = hexDigit(text[i + 2]);
      if (high >= 0 && low >= 0) {
        // A "%" followed by two hexadecimal digits, as in "%41", becomes one byte, and the loop
        // skips both digits.
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    bytes += text[i];
  }
  return validUtf8(bytes);
}

std::optional<PageMessage> parsePageMessage(std::string_view text) {
  // The code is four ASCII digits followed by ";" at index 4, as in "2001;"; shorter or otherwise
  // shaped text gives no message.
  if (text.size() < kCodeLength || text[kCodeLength - 1] != ';') return std::nullopt;
  for (size_t i = 0; i + 1 < kCodeLength; ++i)
    if (!isAsciiDigit(text[i])) return std::nullopt;

  PageMessage message;
  message.code = std::string(text.substr(0, kCodeLength));
  message.text = std::string(text);

  // Commas and semicolons are split on before decoding, so an encoded "%2C" or
  // "%3B" inside a value stays part of it.
  std::vector<std::string> item;
  size_t pieceStart = kCodeLength;
  // Example: "2001;1.5,2.5,;" gives the values "1.5" and "2.5" and one item holding both; a
  // message that is only the code gives neither.
  for (size_t i = kCodeLength; i < text.size(); ++i) {
    if (text[i] == ',') {
      std::string value = percentDecodedUtf8(text.substr(pieceStart, i - pieceStart));
      item.push_back(value);
      message.values.push_back(std::move(value));
      pieceStart = i + 1;
    } else if (text[i] == ';') {
      // Text between the last comma and the ";" is no value.
      message.items.push_back(std::move(item));
      item.clear();
      pieceStart = i + 1;
    }
  }
  return message;
}

std::optional<double> pageValueNumber(std::string_view value) {
  double number = 0;
  const char* end = value.data() + value.size();
  auto [ptr, ec] = std::from_chars(value.data(), end, number);
  // from_chars ignores the locale and takes no leading space or "+"; a partial read, an
  // out-of-range value, or "inf" or "nan" gives no number.
  if (ec != std::errc() || ptr != end || !std::isfinite(number)) return std::nullopt;
  return number;
}

std::optional<int64_t> pageValueInteger(std::string_view value) {
  int64_t number = 0;
  const char* end = value.data() + value.size();
  auto [ptr, ec] = std::from_chars(value.data(), end, number);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return number;
}

}  // namespace tarsel
