#include "record/recording_summary.h"

#include <cstdio>

#include "path/great_circle.h"
#include "record/gps_time.h"

namespace tarsel {
namespace {

std::string timeOf(const AircraftState& s) {
  return hasGpsTime(s) ? gpsDateText(s) + " " + gpsTimeText(s) + " UTC" : "none (no GPS date in the record)";
}

}  // namespace

double trackLengthKm(std::span<const AircraftState> records) {
  double km = 0;
  for (size_t i = 1; i < records.size(); ++i)
    km += greatCircleKm(records[i - 1].latitude(), records[i - 1].longitude(), records[i].latitude(),
                        records[i].longitude());
  return km;
}

std::string describeRecording(const RecordingContents& c) {
  char text[512];
  std::snprintf(text, sizeof text,
                "records:         %zu\n"
                "valid:           %zu\n"
                "skipped:         %zu (%zu not status frames, %zu without position)\n",
                c.records, c.valid.size(), c.skipped(), c.notStatusFrame, c.noPosition);
  std::string out = text;
  if (c.tailBytes) {
    std::snprintf(text, sizeof text, "incomplete tail: %zu bytes (ignored)\n", c.tailBytes);
    out += text;
  }
  if (!c.valid.empty()) {
    out += "first GPS time:  " + timeOf(c.valid.front()) + "\n";
    out += "last GPS time:   " + timeOf(c.valid.back()) + "\n";
  }
  std::snprintf(text, sizeof text, "track length:    %.3f km\n", trackLengthKm(c.valid));
  out += text;
  return out;
}

}  // namespace tarsel
