#pragma once

#include <ostream>
#include <span>
#include <string_view>

#include "link/aircraft_state.h"
#include "record/export_text.h"
#include "record/record_export.h"

namespace tarsel {

// A GPX 1.1 document with one track of one segment: a point per record with its
// GPS altitude as elevation and its GPS date and time (UTC) when the record holds
// a real one. name titles the track.
class GpxExport : public RecordExport {
 public:
  GpxExport(std::ostream& out, std::string_view name);
  void add(std::span<const AircraftState> records) override;
  void finish() override;

 private:
  ExportText text_;
};

// The whole document at once.
void writeGpx(std::ostream& out, std::span<const AircraftState> records, std::string_view name);

}  // namespace tarsel
