/*
 * Reads integers typed in settings fields and picks the refusal message. parseIntegerText trims
 * and checks the text; integerFieldProblem refuses a non-integer first and only then an
 * out-of-range value.
 */
#include "options/integer_field.h"

#include <charconv>
#include <cstdint>

namespace tarsel {

std::optional<int> parseIntegerText(std::string_view text) {
  const std::string_view blanks = " \t";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
  // from_chars takes a leading '-' but not '+', so one '+' is dropped here. A lone "+", "++5" or
  // "+-5" is refused.
  if (text.front() == '+') {
    text.remove_prefix(1);
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
  }
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Overflow and trailing text both refuse. For "12a" parsing stops at 'a', so end falls short of
  // the text's end.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string integerRangeText(int minimum, int maximum) {
  return formatText(translatedText("tarsel::IntegerField", "Please enter an integer between %d and %d."), minimum,
                    maximum);
}

std::optional<std::string> integerFieldProblem(std::string_view text, const std::optional<IntegerRange>& range) {
  std::optional<int> value = parseIntegerText(text);
  // Text that is no integer is refused as such before any range is looked at.
  if (!value) return lookUpText("tarsel::IntegerField", kEnterIntegerText.data());
  if (range && !range->contains(*value)) return integerRangeText(range->minimum, range->maximum);
  return std::nullopt;
}

}  // namespace tarsel
