#pragma once

#include <ostream>
#include <span>

#include "link/aircraft_state.h"
#include "record/export_text.h"
#include "record/record_export.h"

namespace tarsel {

// One row per record under a header row, every field of the state by a readable
// name with its unit: degrees (7 decimals for positions), metres, volts, amperes,
// and the GPS date and time in UTC as the AP stores them. Stick, mode and compass
// values are the raw numbers the AP sends; bytes no display reads appear as
// "unused_<offset>".
class CsvExport : public RecordExport {
 public:
  explicit CsvExport(std::ostream& out);
  void add(std::span<const AircraftState> records) override;
  void finish() override;

 private:
  ExportText text_;
};

// The whole document at once.
void writeCsv(std::ostream& out, std::span<const AircraftState> records);

}  // namespace tarsel
