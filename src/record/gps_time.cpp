#include "record/gps_time.h"

#include <cstdio>

namespace tarsel {

bool hasGpsTime(const AircraftState& s) {
  return s.month() >= 1 && s.month() <= 12 && s.day() >= 1 && s.day() <= 31 && s.hour() < 24 && s.minute() < 60 &&
         s.second() < 60;
}

std::string gpsDateText(const AircraftState& s) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", s.year(), s.month(), s.day());
  return text;
}

std::string gpsTimeText(const AircraftState& s) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", s.hour(), s.minute(), s.second());
  return text;
}

std::string gpsIsoTime(const AircraftState& s) {
  return gpsDateText(s) + "T" + gpsTimeText(s) + "Z";
}

}  // namespace tarsel
