#pragma once

#include <span>
#include <string>

#include "link/aircraft_state.h"
#include "record/recording_file.h"

namespace tarsel {

// Sum of the great-circle distances between consecutive records, in kilometres:
// the same measure the station uses for path lengths.
double trackLengthKm(std::span<const AircraftState> records);

// What "tarsel-tool info" prints: counts, first and last GPS time, track length.
std::string describeRecording(const RecordingContents& contents);

}  // namespace tarsel
