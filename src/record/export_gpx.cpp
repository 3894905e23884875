#include "record/export_gpx.h"

#include <cstdio>

#include "record/export_xml.h"
#include "record/gps_time.h"

namespace tarsel {

void writeGpx(std::ostream& out, std::span<const AircraftState> records, std::string_view name) {
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<gpx version=\"1.1\" creator=\"tarsel-tool " TARSEL_VERSION
         "\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
         "<trk>\n"
      << "<name>" << xmlText(name) << "</name>\n"
      << "<trkseg>\n";
  char text[128];
  for (const AircraftState& s : records) {
    std::snprintf(text, sizeof text, "<trkpt lat=\"%.7f\" lon=\"%.7f\"><ele>%.3f</ele>", s.latitude(), s.longitude(),
                  s.altitudeM());
    out << text;
    if (hasGpsTime(s)) out << "<time>" << gpsIsoTime(s) << "</time>";
    out << "</trkpt>\n";
  }
  out << "</trkseg>\n</trk>\n</gpx>\n";
}

}  // namespace tarsel
