/*
 * Checks that ExportText, writing into a std::ostringstream, gives for fixed and general numbers
 * exactly the text snprintf gives, and that mixed text, integer and character pieces come out
 * whole and in order. Each test lets the ExportText go out of scope before it reads the stream.
 */
#include "record/export_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace tarsel {
namespace {

std::string printed(const char* format, double value) {
  char text[400];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The flag picks general() or fixed(). The inner scope ends the ExportText's life before out.str()
// is read, so the result covers everything it writes up to its destruction.
std::string exported(double value, int decimals, bool general = false) {
  std::ostringstream out;
  {
    ExportText text(out);
    general ? text.general(value, decimals) : text.fixed(value, decimals);
  }
  return out.str();
}

// Every number an export writes is the text printf writes, digit for digit.
TEST(ExportText, NumbersAreWhatPrintfWrites) {
  const float nearestTenth = 0.1f;
  std::vector<double> values = {0.0, -0.0, 1.0, -1.0, 0.5, 1.5, 2.5, -2.5, 0.125, 0.375, 0.0625, -0.0625,
                                // ties of the supply voltage (raw * 5 / 1024) and whole decimetres
                                860 * 0.0048828125, 861 * 0.0048828125, 3 * 0.0048828125, -123 / 10.0, -5 / 10.0,
                                double(nearestTenth), 22.5f, 113.9f, 120.25f, -89.9999999, 179.99999995, 999999999.5,
                                999999999.9999999, 1e9, -1e9, 1e15, 3.4e38, 1e-9, -1e-9, 4.9e-324,
                                std::numeric_limits<double>::min(), 1.0 / 3.0, 2.0 / 3.0, 0.00000005, 0.00000015};
  // A fixed seed makes the 20000 rounds produce the same values on every run.
  std::mt19937_64 random(42);
  for (int i = 0; i < 20000; ++i) {
    uint64_t bits = random();
    double any;
    // Copying random bits into a double can give any bit pattern, including subnormals and huge
    // exponents; only finite ones are kept.
    std::memcpy(&any, &bits, sizeof any);
    if (std::isfinite(any)) values.push_back(any);
    const float f = std::uniform_real_distribution<float>(-180, 180)(random);
    values.push_back(f);
    values.push_back(double(f) * (180.0 / 3.14159265358979323846));
    // An integer below 100000 scaled by a power of two down to 2^-39 is exact in binary, for
    // example 3 at -2 gives 0.75.
    values.push_back(std::ldexp(double(random() % 100000), -int(random() % 40)));  // exact binary fractions
  }
  for (double v : values) {
    for (int decimals : {0, 1, 2, 3, 7, 9}) {
      const std::string format = "%." + std::to_string(decimals) + "f";
      ASSERT_EQ(exported(v, decimals), printed(format.c_str(), v)) << v << " " << format;
    }
    // The general form is compared only with 7 significant digits, against %.7g.
    ASSERT_EQ(exported(v, 7, true), printed("%.7g", v)) << v;
  }
}

TEST(ExportText, LongTextsAndManyPiecesArriveWhole) {
  std::ostringstream out;
  std::string expected;
  {
    ExportText text(out);
    const std::string big(100000, 'b');
    for (int i = 0; i < 5000; ++i) {
      text.text("row,");
      text.integer(i - 2500);
      text.character('\n');
      expected += "row," + std::to_string(i - 2500) + "\n";
      if (i == 1234) {
        // A single 100000-byte piece after row 1234 sits between many small ones, and the stream
        // must still match piece for piece.
        text.text(big);
        expected += big;
      }
    }
  }
  EXPECT_EQ(out.str(), expected);
}

}  // namespace
}  // namespace tarsel
