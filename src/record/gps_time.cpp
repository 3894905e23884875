/*
 * Checks and formats the GPS date and time fields of an AircraftState. Whether a date exists
 * depends on daysInMonth and the Gregorian leap rule. The put functions write the year unpadded
 * and the other fields as at least two digits into the caller's buffer and return its end. The
 * string forms are built on them.
 */
#include "record/gps_time.h"

#include <charconv>

namespace tarsel {
namespace {

bool isLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// printf's "%02d" for the bytes of a date.
char* putTwoDigits(char* to, unsigned value) {
  // Only values below 10 get a leading zero: 7 gives "07", and 255 gives "255".
  if (value < 10) *to++ = '0';
  return std::to_chars(to, to + 3, value).ptr;
}

}  // namespace

bool hasImpossibleGpsTime(const AircraftState& s) {
  // A month outside 1..12 cannot index the day table, so 31 is used as the bound. Month 0 is then
  // caught by hasGpsTime and month 13 by the first test below.
  const int lastDay = s.month() >= 1 && s.month() <= 12 ? daysInMonth(s.year(), s.month()) : 31;
  return s.month() > 12 || s.day() > lastDay || s.hour() > 23 || s.minute() > 59 || s.second() > 59;
}

bool hasGpsTime(const AircraftState& s) {
  return s.month() != 0 && s.day() != 0 && !hasImpossibleGpsTime(s);
}

char* putGpsDate(char* to, const AircraftState& s) {
  to = std::to_chars(to, to + 4, s.year()).ptr;  // 2000 to 2255: always four digits
  *to++ = '-';
  to = putTwoDigits(to, s.month());
  *to++ = '-';
  return putTwoDigits(to, s.day());
}

char* putGpsTime(char* to, const AircraftState& s) {
  to = putTwoDigits(to, s.hour());
  *to++ = ':';
  to = putTwoDigits(to, s.minute());
  *to++ = ':';
  return putTwoDigits(to, s.second());
}

std::string gpsDateText(const AircraftState& s) {
  char text[kGpsDateTextMax];
  return std::string(text, putGpsDate(text, s));
}

std::string gpsTimeText(const AircraftState& s) {
  char text[kGpsTimeTextMax];
  return std::string(text, putGpsTime(text, s));
}

std::string gpsIsoTime(const AircraftState& s) {
  return gpsDateText(s) + "T" + gpsTimeText(s) + "Z";
}

}  // namespace tarsel
