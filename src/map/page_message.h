#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarsel {

// The page messages the map host acts on so far.
inline constexpr std::string_view kPageReadyCode = "1000;";
inline constexpr std::string_view kEarthViewCode = "2001;";
inline constexpr std::string_view kMapsViewCode = "2002;";
inline constexpr std::string_view kOnlineMapFailedCode = "7001;";

// One message of the map page, from the text after "app:" in the address the page
// navigated to:
//   code    the first five characters, four ASCII digits and ";";
//   values  every value of the payload in order, each one the text before its
//           comma, percent-decoded and then read as UTF-8 (ill-formed bytes
//           become U+FFFD); a last piece with no comma is not a value;
//   items   the values grouped by the ";" ending each item of a point list; a
//           last item with no ";" ends the list and is not an item;
//   text    the whole message as it came, code included.
struct PageMessage {
  std::string code;
  std::vector<std::string> values;
  std::vector<std::vector<std::string>> items;
  std::string text;
};

// No message when the text does not start with a code.
std::optional<PageMessage> parsePageMessage(std::string_view text);

// "%XX" as the byte it names; a "%" without two hexadecimal digits after it
// stays as it is. The result is made valid UTF-8.
std::string percentDecodedUtf8(std::string_view text);

// A value as a number, the way the page writes numbers: C-locale decimal or
// exponent form, the whole value, finite. Anything else is no number.
std::optional<double> pageValueNumber(std::string_view value);
// A value as a decimal integer (indices, codes): the whole value, in range.
std::optional<int64_t> pageValueInteger(std::string_view value);

}  // namespace tarsel
