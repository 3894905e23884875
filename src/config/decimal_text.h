#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarsel {

// Numbers typed into the configuration dialogs and given to the tool, read the
// same in every locale. Blanks at the ends are ignored.

// An optional minus sign and decimal digits.
std::optional<int64_t> parseWholeNumber(std::string_view text);
// An optional sign (when signAllowed), digits and at most one period with
// digits on either side of it, in millionths, worked out on the digits so that
// no binary rounding moves a boundary. Digits beyond the sixth decimal are cut.
std::optional<int64_t> parseDecimalMicros(std::string_view text, bool signAllowed);
// The text without blanks (spaces and tabs) at either end.
std::string_view trimBlanks(std::string_view text);

}  // namespace tarsel
