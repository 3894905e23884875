#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "link/aircraft_state.h"

namespace tarsel {

// What the export and inspection tools make of one 99-byte record.
enum class RecordVerdict {
  Valid,
  NotStatusFrame,  // no "$STP" tag or a checksum that fails (NMEA records among them)
  NoPosition,      // position all zero, or not a place on the globe
  NotFinite,       // a float of the record (position, altitude, heading) is not a number or infinite
  ImpossibleDate,  // a GPS date or time no calendar has
};
RecordVerdict judgeRecord(const AircraftState& state);

// A ".hj" recording as the export and inspection tools see it: how many records
// it holds, how many are fit to show, and why the others are left out.
struct RecordingContents {
  size_t records = 0;    // whole 99-byte records in the file
  size_t tailBytes = 0;  // an incomplete record at the end, ignored
  size_t valid = 0;
  size_t notStatusFrame = 0;
  size_t noPosition = 0;
  size_t notFinite = 0;
  size_t impossibleDate = 0;

  size_t skipped() const { return notStatusFrame + noPosition + notFinite + impossibleDate; }
};

// A status frame whose latitude and longitude name a place on the globe and whose
// altitude is a number; playback's all-zero test comes first.
bool hasUsablePosition(const AircraftState& state);

// Receives the valid records in the recording's order, a block at a time; returns
// false to stop the reading (an output that failed).
using ValidRecords = std::function<bool(std::span<const AircraftState>)>;

// Reads the file a block at a time, never all of it: a recording of any size
// needs a few hundred kilobytes. Returns false with a reason when it cannot be
// read; a reading stopped by onValid is no error.
bool readRecording(const std::filesystem::path& path, RecordingContents& contents, const ValidRecords& onValid,
                   std::string& error);

// Sorts records that are already in memory, adding to contents; bytes after the
// last whole record count as the incomplete tail. False when onValid stopped it.
bool sortRecords(std::span<const uint8_t> bytes, RecordingContents& contents, const ValidRecords& onValid);

}  // namespace tarsel
