#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/text_catalogue.h"

namespace tarsel {

// An integer typed in a settings field, read as the platform's own integer
// fields read it: blanks around it, an optional sign, decimal digits, and a
// value that fits in 32 bits. Anything else is no integer.
std::optional<int> parseIntegerText(std::string_view text);

// The platform's standard texts for a refused integer field.
inline constexpr std::string_view kEnterIntegerText =
    TARSEL_TEXT_NOOP("tarsel::IntegerField", "Please enter an integer.");
std::string integerRangeText(int minimum, int maximum);  // "Please enter an integer between 5 and 10000."

// An inclusive range a field's value must lie in.
struct IntegerRange {
  int minimum;
  int maximum;
  bool contains(int v) const { return v >= minimum && v <= maximum; }
};

// The message for a refused field, or none when the text is an integer within
// the range (any integer without one). Text that is no integer gets
// kEnterIntegerText even where a range applies, as the platform's fields do.
std::optional<std::string> integerFieldProblem(std::string_view text, const std::optional<IntegerRange>& range);

}  // namespace tarsel
