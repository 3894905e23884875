/*
 * Parses typed numbers the same way in every locale. trimBlanks strips spaces and tabs from both
 * ends. parseWholeNumber takes an optional minus and at most nine digits. parseDecimalMicros
 * splits the text at the first period and builds millionths digit by digit.
 */
#include "config/decimal_text.h"

namespace tarsel {
namespace {

// Far beyond any field's range, and small enough that the sums cannot overflow.
constexpr size_t kMostWholeDigits = 9;
constexpr int kDecimals = 6;

}  // namespace

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::optional<int64_t> parseWholeNumber(std::string_view text) {
  text = trimBlanks(text);
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  // A lone "-" or more than nine digits is refused; 999999999 fits int64 easily.
  if (text.empty() || text.size() > kMostWholeDigits) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

std::optional<int64_t> parseDecimalMicros(std::string_view text, bool signAllowed) {
  text = trimBlanks(text);
  bool negative = false;
  if (signAllowed && !text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // A second period falls into the fraction and fails its digit check.
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  if (whole.empty() && fraction.empty()) return std::nullopt;
  if (point != std::string_view::npos && fraction.empty() && whole.empty()) return std::nullopt;
  if (whole.size() > kMostWholeDigits) return std::nullopt;
  int64_t value = 0;
  for (char c : whole) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  int64_t scale = 1000000;
  // At most nine whole digits times a million stays far inside int64.
  value *= scale;
  for (size_t i = 0; i < fraction.size(); ++i) {
    const char c = fraction[i];
    if (c < '0' || c > '9') return std::nullopt;
    // "2.5": 2 * 1000000 plus 5 * 100000 = 2500000. Seventh and later digits are still checked for
    // being digits but add nothing, so "0.1234567" gives 123456.
    if (int(i) < kDecimals) {
      scale /= 10;
      value += (c - '0') * scale;
    }
  }
  return negative ? -value : value;
}

}  // namespace tarsel
