#pragma once

#include <memory>
#include <ostream>
#include <span>
#include <string_view>

#include "link/aircraft_state.h"

namespace tarsel {

// An export document written as the records arrive, a block at a time, so a
// recording of any length exports in little memory. The records given are the
// ones to show (the caller leaves out the damaged ones).
class RecordExport {
 public:
  virtual ~RecordExport() = default;
  // The next records, in the recording's order.
  virtual void add(std::span<const AircraftState> records) = 0;
  // Ends the document; nothing is added after.
  virtual void finish() = 0;
};

// The export for a format name the tool takes ("csv", "kml", "gpx"), writing to
// out; name titles the document. Null for any other format.
std::unique_ptr<RecordExport> makeRecordExport(std::string_view format, std::ostream& out, std::string_view name);

}  // namespace tarsel
