#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "link/aircraft_state.h"
#include "record/export_text.h"
#include "record/record_export.h"

namespace tarsel {

// A KML 2.2 document holding the flight as one line at its GPS altitude above sea
// level (altitudeMode absolute), coordinates "lon,lat,alt". A single record gives a
// point; none gives an empty document. name titles the document and the line.
class KmlExport : public RecordExport {
 public:
  KmlExport(std::ostream& out, std::string_view name);
  void add(std::span<const AircraftState> records) override;
  void finish() override;

 private:
  void openPlacemark(bool line);
  void coordinates(const AircraftState& s);

  ExportText text_;
  std::string title_;
  // A point or a line is known only at the second record: the first waits here.
  std::optional<AircraftState> first_;
  bool lineOpen_ = false;
};

// The whole document at once.
void writeKml(std::ostream& out, std::span<const AircraftState> records, std::string_view name);

}  // namespace tarsel
