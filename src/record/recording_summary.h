#pragma once

#include <optional>
#include <span>
#include <string>

#include "link/aircraft_state.h"
#include "record/recording_file.h"

namespace tarsel {

// The flight as the valid records trace it, gathered as they are read: the first
// and last record and the sum of the great-circle distances between consecutive
// ones, in kilometres (the same measure the station uses for path lengths).
struct TrackSummary {
  std::optional<AircraftState> first;
  std::optional<AircraftState> last;
  double km = 0;

  void add(std::span<const AircraftState> records);
};

double trackLengthKm(std::span<const AircraftState> records);

// "2 not status frames, 1 without position, …": why records were left out.
std::string skippedReasons(const RecordingContents& contents);

// What "tarsel-tool info" prints: counts, first and last GPS time, track length.
std::string describeRecording(const RecordingContents& contents, const TrackSummary& track);

}  // namespace tarsel
