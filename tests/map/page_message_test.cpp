/*
 * Checks parsePageMessage, which reads the text the map page sends back. A message is a head of
 * four digits and a semicolon, followed by values that each end in a comma; values are also
 * grouped into items, and each item ends in a semicolon. Every value is percent-decoded and made
 * valid UTF-8. pageValueNumber and pageValueInteger are checked to accept only whole, finite,
 * C-locale values and to reject signs, padding and trailing text.
 */
#include "map/page_message.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tarsel {
namespace {

using Values = std::vector<std::string>;
using Items = std::vector<Values>;

// One input with its expected code, the flat list of every comma-ended value, and the
// semicolon-ended groups of them.
struct GrammarCase {
  const char* name;
  std::string text;
  std::string code;
  Values values;
  Items items;
};

TEST(PageMessage, TheGrammarSplitsValuesAndItemsThenDecodesEachValue) {
  // Traced on the point items case: after "1001;", the piece "22.1,113.1,0,7,;" gives four values
  // and closes one item, and the next piece does the same, so values holds all eight in order
  // while items holds two groups of four. A piece not closed by a semicolon adds its values but no
  // item, and text after the last comma of a piece is dropped.
  const GrammarCase cases[] = {
      {"ready", "1000;", "1000;", {}, {}},
      {"earth view", "2001;22.5,113.9,1200,0,0,0,0,", "2001;", {"22.5", "113.9", "1200", "0", "0", "0", "0"}, {}},
      {"maps view with NaN", "2002;NaN,NaN,8,0,0,0,0,", "2002;", {"NaN", "NaN", "8", "0", "0", "0", "0"}, {}},
      {"empty values", "5001;,,3,", "5001;", {"", "", "3"}, {}},
      {"piece without comma is no value", "2002;1,2,3", "2002;", {"1", "2"}, {}},
      {"payload without any comma", "1000;garbage", "1000;", {}, {}},
      {"point items",
       "1001;22.1,113.1,0,7,;22.2,113.2,0,8,;",
       "1001;",
       {"22.1", "113.1", "0", "7", "22.2", "113.2", "0", "8"},
       {{"22.1", "113.1", "0", "7"}, {"22.2", "113.2", "0", "8"}}},
      {"last item without semicolon ends the list",
       "1010;1,2,3,4,0,;5,6,7,8,1,",
       "1010;",
       {"1", "2", "3", "4", "0", "5", "6", "7", "8", "1"},
       {{"1", "2", "3", "4", "0"}}},
      {"text before a semicolon is no value", "1001;1,2,junk;3,", "1001;", {"1", "2", "3"}, {{"1", "2"}}},
      {"empty items", "1001;;;", "1001;", {}, {{}, {}}},
      {"encoded comma and semicolon stay inside", "8001;a%2Cb%3Bc,1,2,", "8001;", {"a,b;c", "1", "2"}, {}},
      {"utf-8 label", "3001;%E5%9C%B0%E5%9B%BE,x,", "3001;", {"\xE5\x9C\xB0\xE5\x9B\xBE", "x"}, {}},
      {"invalid utf-8 becomes U+FFFD",
       "8001;%FFa%C3,",
       "8001;",
       {"\xEF\xBF\xBD"
        "a\xEF\xBF\xBD"},
       {}},
      {"lower-case hex", "8001;%c3%a9,", "8001;", {"\xC3\xA9"}, {}},
      {"stray percent signs kept", "8001;100%,%4,%zz,%,", "8001;", {"100%", "%4", "%zz", "%"}, {}},
      {"plus is not a space", "8001;a+b%20c,", "8001;", {"a+b c"}, {}},
      {"encoded nul", "8001;a%00b,", "8001;", {std::string("a\0b", 3)}, {}},
      {"raw bytes made valid", "8001;\xC0,", "8001;", {"\xEF\xBF\xBD"}, {}},
      {"unknown code still parses", "9999;1,", "9999;", {"1"}, {}},
  };
  // Every case parses because its head is well formed, however odd the payload.
  for (const GrammarCase& c : cases) {
    std::optional<PageMessage> m = parsePageMessage(c.text);
    ASSERT_TRUE(m) << c.name;
    EXPECT_EQ(m->code, c.code) << c.name;
    EXPECT_EQ(m->values, c.values) << c.name;
    EXPECT_EQ(m->items, c.items) << c.name;
    // text keeps the raw input, percent signs and all.
    EXPECT_EQ(m->text, c.text) << c.name;
  }
}

TEST(PageMessage, TextNotStartingWithFourDigitsAndASemicolonIsNoMessage) {
  // The head must be exactly four ASCII digits and a semicolon at the very start. Full-width
  // digits, signs, spaces, a prefix, a percent-encoded digit, a fifth digit or an embedded NUL all
  // give no message.
  const std::string malformed[] = {
      "",
      "1",
      "100;",
      "1000",
      "1000,",
      "10000;",
      "100a;",
      "a000;",
      " 1000;",
      "+100;",
      "-100;",
      "1 00;",
      "１０００;",
      "app:1000;",
      "%31000;",
      "100;1000;",
      std::string({'1', '0', '\0', '0', ';'}),
  };
  for (const std::string& text : malformed) EXPECT_FALSE(parsePageMessage(text)) << text;
}

struct NumberCase {
  const char* text;
  std::optional<double> number;
};

TEST(PageMessage, NumbersAreWholeFiniteCLocaleValues) {
  // Only plain decimal or exponent forms pass. NaN and infinity in any spelling, 1e999 overflowing
  // to infinity, a comma as decimal mark, surrounding spaces, a leading plus and hex all give no
  // number.
  const NumberCase cases[] = {
      {"22.5", 22.5},          {"-113.25", -113.25},       {"0", 0.0},
      {"1e3", 1000.0},         {"1.5e-3", 0.0015},         {"NaN", std::nullopt},
      {"nan", std::nullopt},   {"Infinity", std::nullopt}, {"inf", std::nullopt},
      {"1e999", std::nullopt}, {"", std::nullopt},         {"22,5", std::nullopt},
      {"22.5x", std::nullopt}, {" 22.5", std::nullopt},    {"22.5 ", std::nullopt},
      {"+1", std::nullopt},    {"0x10", std::nullopt},
  };
  for (const NumberCase& c : cases) EXPECT_EQ(pageValueNumber(c.text), c.number) << c.text;

  EXPECT_EQ(pageValueInteger("42"), 42);
  EXPECT_EQ(pageValueInteger("-7"), -7);
  // The int64 maximum is accepted; one more overflows and gives nothing, as do a fraction, an
  // exponent, a trailing space and a plus sign.
  EXPECT_EQ(pageValueInteger("9223372036854775807"), std::numeric_limits<int64_t>::max());
  for (const char* bad : {"", "1.0", "1e2", "9223372036854775808", "3 ", "x", "+3"})
    EXPECT_EQ(pageValueInteger(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace tarsel
