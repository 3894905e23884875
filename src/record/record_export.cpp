/*
 * Picks the streaming exporter for a format name; only the exact lower-case names csv, kml and gpx
 * match, and anything else gives null.
 */
#include "record/record_export.h"

#include "record/export_csv.h"
#include "record/export_gpx.h"
#include "record/export_kml.h"

namespace tarsel {

std::unique_ptr<RecordExport> makeRecordExport(std::string_view format, std::ostream& out, std::string_view name) {
  if (format == "csv") return std::make_unique<CsvExport>(out);
  if (format == "kml") return std::make_unique<KmlExport>(out, name);
  if (format == "gpx") return std::make_unique<GpxExport>(out, name);
  return nullptr;
}

}  // namespace tarsel
