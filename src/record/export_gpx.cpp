/*
 * Writes a GPX track through a buffered ExportText in three calls. The constructor opens the
 * document, track and segment under the escaped name, add writes one trkpt per record, and finish
 * closes them and flushes. writeGpx makes the three calls for one span.
 */
#include "record/export_gpx.h"

#include "record/export_xml.h"
#include "record/gps_time.h"

namespace tarsel {

GpxExport::GpxExport(std::ostream& out, std::string_view name) : text_(out) {
  text_.text(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<gpx version=\"1.1\" creator=\"tarsel-tool " TARSEL_VERSION
      "\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
      "<trk>\n"
      "<name>");
  text_.text(xmlText(name));
  text_.text("</name>\n<trkseg>\n");
}

void GpxExport::add(std::span<const AircraftState> records) {
  for (const AircraftState& s : records) {
    text_.text("<trkpt lat=\"");
    text_.fixed(s.latitude(), 7);
    text_.text("\" lon=\"");
    text_.fixed(s.longitude(), 7);
    text_.text("\"><ele>");
    text_.fixed(s.altitudeM(), 3);
    text_.text("</ele>");
    if (hasGpsTime(s)) {
      text_.text("<time>");
      // Reserves 25 characters, the longest date and time plus 'T' and 'Z', so both writers fill
      // the buffer directly and advance records where they stopped.
      char* at = putGpsDate(text_.reserve(kGpsDateTextMax + kGpsTimeTextMax + 2), s);
      *at++ = 'T';
      at = putGpsTime(at, s);
      *at++ = 'Z';
      text_.advance(at);
      text_.text("</time>");
    }
    text_.text("</trkpt>\n");
  }
}

void GpxExport::finish() {
  text_.text("</trkseg>\n</trk>\n</gpx>\n");
  text_.flush();
}

void writeGpx(std::ostream& out, std::span<const AircraftState> records, std::string_view name) {
  GpxExport gpx(out, name);
  gpx.add(records);
  gpx.finish();
}

}  // namespace tarsel
