/*
 * Summarises a recording for the info tool. TrackSummary gathers the first record, the last record
 * and the distance as batches of valid records arrive, and describeRecording prints these next to
 * the counts from RecordingContents.
 */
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

void TrackSummary::add(std::span<const AircraftState> records) {
  for (const AircraftState& s : records) {
    // last carries over between calls, so the hop across a batch boundary is counted too; the very
    // first record only sets first.
    if (last)
      km += greatCircleKm(last->latitude(), last->longitude(), s.latitude(), s.longitude());
    else
      first = s;
    last = s;
  }
}

double trackLengthKm(std::span<const AircraftState> records) {
  TrackSummary track;
  track.add(records);
  return track.km;
}

std::string skippedReasons(const RecordingContents& c) {
  char text[256];
  std::snprintf(text, sizeof text,
                "%zu not status frames, %zu without position, %zu with numbers not finite, %zu with impossible dates",
                c.notStatusFrame, c.noPosition, c.notFinite, c.impossibleDate);
  return text;
}

std::string describeRecording(const RecordingContents& c, const TrackSummary& track) {
  char text[512];
  std::snprintf(text, sizeof text,
                "records:         %zu\n"
                "valid:           %zu\n"
                "skipped:         %zu (%s)\n",
                c.records, c.valid, c.skipped(), skippedReasons(c).c_str());
  std::string out = text;
  // This line appears only when the file ended partway through a record.
  if (c.tailBytes) {
    std::snprintf(text, sizeof text, "incomplete tail: %zu bytes (ignored)\n", c.tailBytes);
    out += text;
  }
  // add sets first and last together, so last is present whenever first is.
  if (track.first) {
    out += "first GPS time:  " + timeOf(*track.first) + "\n";
    out += "last GPS time:   " + timeOf(*track.last) + "\n";
  }
  std::snprintf(text, sizeof text, "track length:    %.3f km\n", track.km);
  out += text;
  return out;
}

}  // namespace tarsel
