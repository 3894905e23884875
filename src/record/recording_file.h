#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "link/aircraft_state.h"

namespace tarsel {

// A ".hj" recording as the export and inspection tools see it: the records that
// are status frames with a position, and counts of everything left out.
struct RecordingContents {
  size_t records = 0;         // whole 99-byte records in the file
  size_t tailBytes = 0;       // an incomplete record at the end, ignored
  size_t notStatusFrame = 0;  // no "$STP" tag or a checksum that fails (NMEA records among them)
  size_t noPosition = 0;      // position all zero, or not a place on the globe
  std::vector<AircraftState> valid;

  size_t skipped() const { return notStatusFrame + noPosition; }
};

// A status frame whose latitude and longitude name a place on the globe and whose
// altitude is a number; playback's all-zero test comes first.
bool hasUsablePosition(const AircraftState& state);

// Reads the whole file. Returns false with a reason when it cannot be read.
bool readRecording(const std::filesystem::path& path, RecordingContents& contents, std::string& error);

// Sorts records that are already in memory, for callers that hold the bytes.
RecordingContents sortRecords(const uint8_t* data, size_t size);

}  // namespace tarsel
