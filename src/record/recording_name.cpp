/*
 * Builds recording file names from a broken-down local time.
 */
#include "record/recording_name.h"

#include <cstdio>

namespace tarsel {

std::string recordingNameFor(const std::tm& t) {
  char name[64];
  // tm_year counts from 1900 and tm_mon from 0, hence the offsets.
  std::snprintf(name, sizeof name, "%d%02d%02d%02d%02d%02d.hj", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                t.tm_min, t.tm_sec);
  return name;
}

std::string recordingNameNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return recordingNameFor(local);
}

}  // namespace tarsel
