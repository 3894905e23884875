#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarsel {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// One character read from UTF-8 text at a position: its code point and how many
// bytes it took. Bytes that do not form a character read as U+FFFD, one for each
// longest run that could still have begun one, as browsers decode them, so the
// station and the map page see the same text.
struct Utf8Character {
  char32_t codePoint;
  size_t length;
};
// pos must be inside text.
Utf8Character readUtf8Character(std::string_view text, size_t pos);

void appendUtf8(std::string& out, char32_t codePoint);

// The text with every ill-formed sequence replaced by U+FFFD.
std::string validUtf8(std::string_view bytes);

}  // namespace tarsel
