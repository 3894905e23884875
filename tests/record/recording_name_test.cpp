/*
 * Tests that a recording name is the time's fields run together, an unpadded year, then two-digit
 * month, day, hour, minute and second, then ".hj".
 */
#include "record/recording_name.h"

#include <gtest/gtest.h>

namespace tarsel {
namespace {

// Converts to tm's year-from-1900 and zero-based month; unset fields stay zero.
std::tm at(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

TEST(RecordingName, YearThenTwoDigitFieldsRunTogether) {
  EXPECT_EQ(recordingNameFor(at(2009, 10, 23, 14, 30, 5)), "20091023143005.hj");
  EXPECT_EQ(recordingNameFor(at(2024, 1, 2, 3, 4, 0)), "20240102030400.hj");
  EXPECT_EQ(recordingNameFor(at(999, 12, 31, 23, 59, 59)), "9991231235959.hj");  // the year is not padded
}

TEST(RecordingName, NowHasTheSameShape) {
  std::string name = recordingNameNow();
  // 17 is 14 digits plus ".hj", for a four-digit year.
  ASSERT_EQ(name.size(), 17u);
  EXPECT_EQ(name.substr(14), ".hj");
  EXPECT_EQ(name.find_first_not_of("0123456789"), 14u);
}

}  // namespace
}  // namespace tarsel
