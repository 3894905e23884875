#include "map/page_number.h"

#include <charconv>

namespace tarsel {

std::string pageNumber(double value) {
  // The largest double needs 317 characters in fixed notation.
  char text[400];
  auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
  return std::string(text, result.ptr);
}

}  // namespace tarsel
