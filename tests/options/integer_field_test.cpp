/*
 * Pins down parseIntegerText, which reads a decimal int, and integerFieldProblem, which turns that
 * reading and an optional inclusive range into the standard refusal text.
 */
#include "options/integer_field.h"

#include <gtest/gtest.h>

#include <climits>

namespace tarsel {
namespace {

// One optional sign and blanks around the digits are accepted. Hex, a decimal point, an inner
// space and 2147483648, one past INT_MAX, all give no value.
TEST(IntegerField, ReadsWhatThePlatformsFieldsRead) {
  struct Case {
    const char* text;
    std::optional<int> value;
  } cases[] = {
      {"0", 0},
      {"100", 100},
      {" 12 ", 12},
      {"+7", 7},
      {"-42", -42},
      {"\t5", 5},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"2147483648", {}},
      {"", {}},
      {"  ", {}},
      {"abc", {}},
      {"12abc", {}},
      {"1 2", {}},
      {"++1", {}},
      {"+-1", {}},
      {"1.5", {}},
      {"0x10", {}},
      {"+", {}},
      {"-", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(parseIntegerText(c.text), c.value) << '"' << c.text << '"';
}

// Both ends of the range pass, as 5 and 10000 do. Unreadable text gets the plain integer message
// even when a range is given, and with no range any int passes.
TEST(IntegerField, ProblemsUseTheStandardTexts) {
  const IntegerRange altitude{5, 10000};
  struct Case {
    const char* text;
    std::optional<IntegerRange> range;
    std::optional<std::string> problem;
  } cases[] = {
      {"5", altitude, {}},
      {"10000", altitude, {}},
      {"4", altitude, "Please enter an integer between 5 and 10000."},
      {"10001", altitude, "Please enter an integer between 5 and 10000."},
      {"abc", altitude, "Please enter an integer."},
      {"", altitude, "Please enter an integer."},
      {"-2147483648", std::nullopt, {}},
      {"x", std::nullopt, "Please enter an integer."},
      {"-1", IntegerRange{0, 255}, "Please enter an integer between 0 and 255."},
  };
  for (const Case& c : cases) EXPECT_EQ(integerFieldProblem(c.text, c.range), c.problem) << '"' << c.text << '"';
}

}  // namespace
}  // namespace tarsel
