/*
 * Checks validUtf8, which replaces ill-formed UTF-8 with the replacement character kFffd, and
 * readUtf8Character, which decodes one code point at a position and reports how many bytes it
 * used. The cases give overlong, surrogate and out-of-range forms one replacement per byte, and a
 * truncated sequence one replacement for its whole prefix. Well-formed text and NUL bytes pass
 * through unchanged.
 */
#include "base/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tarsel {
namespace {

const std::string kFffd = "\xEF\xBF\xBD";

struct Utf8Case {
  const char* name;
  std::string bytes;
  std::string valid;
};

TEST(Utf8Text, IllFormedSequencesBecomeOneReplacementEachAsBrowsersDecodeThem) {
  const Utf8Case cases[] = {
      {"ascii", "abc", "abc"},
      {"two, three and four bytes", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x9A\x81", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x9A\x81"},
      {"lone continuation", "a\x80z", "a" + kFffd + "z"},
      {"overlong slash", "\xC0\xAF", kFffd + kFffd},
      {"overlong three-byte", "\xE0\x80\xAF", kFffd + kFffd + kFffd},
      {"surrogate", "\xED\xA0\x80", kFffd + kFffd + kFffd},
      {"past U+10FFFF", "\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},
      {"truncated at the end", "x\xF0\x9F\x9A", "x" + kFffd},
      {"truncated before ascii", "\xE4\xB8z", kFffd + "z"},
      {"invalid lead bytes", "\xF8\xFF", kFffd + kFffd},
      {"nul kept", std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Utf8Case& c : cases) EXPECT_EQ(validUtf8(c.bytes), c.valid) << c.name;
}

TEST(Utf8Text, ReadsCodePointsAndTheirLengths) {
  const std::string text = "A\xC3\xA9\xE2\x80\xA8\xF0\x9F\x9A\x81";
  const char32_t points[] = {U'A', U'\u00E9', U'\u2028', U'\U0001F681'};
  size_t pos = 0;
  for (char32_t expected : points) {
    Utf8Character c = readUtf8Character(text, pos);
    EXPECT_EQ(c.codePoint, expected);
    // Advancing by each reported length must land exactly at the end of the text, which checks the
    // lengths for 1-, 2-, 3- and 4-byte characters.
    pos += c.length;
  }
  EXPECT_EQ(pos, text.size());
}

}  // namespace
}  // namespace tarsel
